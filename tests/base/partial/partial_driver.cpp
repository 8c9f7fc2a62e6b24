// A motion driver that has only one of its exports.
extern "C" __declspec(dllexport) long __stdcall brisca_get_motion_board_info(
    unsigned char, unsigned long, unsigned long* value) {
  *value = 1;
  return 0;
}
