// The calling conventions and argument layouts of the outside libraries:
// every used store slot by its raw vtable index and every export by its raw
// address, with the argument words pushed by hand. A callee-cleaned function
// must pop exactly its arguments; the stand-in's log shows what arrived.
#include <gtest/gtest.h>
#include <windows.h>

#include <cstring>
#include <string>
#include <vector>

#include "MotionConfiguration.h"
#include "RawCall.h"
#include "brisca_api.h"
#include "sim_driver.h"
#include "sim_firmware.h"
#include "sim_init.h"

namespace {

// Calls functions through addresses found at run time, so that the compiler's prototypes play no
// part. The call tests pair a list of 32-bit argument words with the log text it should produce;
// RawCall pushes the words and reports how many bytes the callee removed. That count is compared
// with the words pushed, and the newest log entry with the expected text. Rows run in table order
// and share output variables, so moving a row can change what a later one sees. The last test
// makes no calls and reads the loaded image's export directory.
typedef std::vector<unsigned long> Words;

// Holds a pointer without loss just in a 32-bit build, where it fits the four bytes of an unsigned
// long.
unsigned long W(const void* p) { return static_cast<unsigned long>(reinterpret_cast<uintptr_t>(p)); }

// A double fills two argument words, in memory order with the low half first. 2.25 has the bits
// 0x4002000000000000, so 0 is pushed and then 0x40020000.
void PushDouble(Words& w, double d) {
  unsigned long halves[2];
  std::memcpy(halves, &d, sizeof d);
  w.push_back(halves[0]);
  w.push_back(halves[1]);
}

std::string LastCall(int (*count)(), int (*get)(int, SimCall*)) {
  SimCall c{};
  const int n = count();
  if (n == 0 || !get(n - 1, &c)) return "<none>";
  return c.text;
}

std::string LastDriverCall() { return LastCall(SimDriver_CallCount, SimDriver_GetCall); }
std::string LastStoreCall() { return LastCall(SimInit_CallCount, SimInit_GetCall); }

// A module already in the process is reused without adding a reference. One loaded here is not
// freed, so addresses taken from it stay valid. The result is null if both attempts fail.
HMODULE Library(const char* name) {
  HMODULE h = GetModuleHandleA(name);
  return h ? h : LoadLibraryA(name);
}

int __cdecl Progress(void*, long, unsigned long) { return 1; }

}  // namespace

TEST(Abi, StoreSlotsByRawIndex) {
  // MAKEINTRESOURCEA carries the ordinal in the low word of the name pointer, which makes
  // GetProcAddress search by number.
  auto get = reinterpret_cast<HRESULT(__stdcall*)(IUnknown**)>(
      reinterpret_cast<void*>(GetProcAddress(Library("VOMCInit.dll"), MAKEINTRESOURCEA(31))));
  ASSERT_NE(nullptr, get);
  IUnknown* unknown = nullptr;
  ASSERT_EQ(S_OK, get(&unknown));
  void* store = nullptr;
  ASSERT_EQ(S_OK, unknown->QueryInterface(IID_IMotionConfiguration, &store));
  // QueryInterface added a reference of its own, so the first one can go; the store's is released
  // at the end of the test.
  unknown->Release();
  // A COM object begins with the pointer to its vtable. Slots 0 to 2 belong to IUnknown, so the
  // indices below start after them.
  const void* const* vtable = *static_cast<const void* const* const*>(store);

  // The buffers take 256 * 256 = 65536 bytes, which static storage keeps off the stack.
  static char nameBuffers[256][256];
  char* names[256];
  for (int i = 0; i < 256; ++i) names[i] = nameBuffers[i];
  const char* setNames[] = {"Alpha"};
  SimStore_SetSettingsNames(1, setNames, 1);
  // The integer 2 and the double 1.5 are read back through the slots and checked after the loop.
  // The string "abc" is replaced by slot 9 before slot 10 reads it.
  SimStore_SetString(1, 0, 1, 249, "abc");
  SimStore_SetInt(1, 0, 0, 128, 2);
  SimStore_SetDouble(1, 2, 0, 194, 1.5);
  const long array[] = {1, 2};
  SimStore_SetArray(1, 0, 0, 258, array, 2);

  // The size goes in as the capacity of the text buffer, and the log shows it as the last argument
  // of GetStringAttribute.
  long value = 0, size = 256, count = 0;
  long values[4];
  double d = 0;
  char text[256];
  struct Slot {
    int index;
    Words args;
    std::string expected;
  };
  // Slot 9 must stay ahead of slot 10, because the check after the loop expects the "xyz" it
  // wrote. Slots 22 to 24 likewise follow one name, from Beta through Gamma to Delta.
  std::vector<Slot> slots = {
      {5, {1, 0, 0, 139, 4}, "SetAttribute(1,0,0,139,4)"},
      {6, {1, 0, 0, 128, W(&value)}, "GetAttribute(1,0,0,128)"},
      {7, {}, "SetAttributeDouble(1,2,0,195,2.25)"},
      {9, {1, 0, 1, 249, W("xyz"), 256}, "SetStringAttribute(1,0,1,249,\"xyz\",256)"},
      {10, {1, 0, 1, 249, W(text), W(&size)}, "GetStringAttribute(1,0,1,249,256)"},
      {14, {1, 0, 0, 258, 4, W(values), W(&count)}, "GetArrayAttribute(1,0,0,258,4)"},
      {16, {1, 0, 0, 5, 128, W(&value)}, "GetAttributeFromSource(1,0,0,5,128)"},
      {18, {1, 2, 0, 5, 194, W(&d)}, "GetDoubleAttributeFromSource(1,2,0,5,194)"},
      {20, {1, 0, 0, 233}, "IsAttributeSupported(1,0,0,233)"},
      {21, {1, W("Alpha")}, "ApplySettings(1,\"Alpha\")"},
      {22, {1, 1, W("Beta")}, "EditSettingsList(1,1,\"Beta\")"},
      {23, {1, W("Beta"), W("Gamma")}, "RenameSettings(1,\"Beta\",\"Gamma\")"},
      {24, {1, W("Gamma"), W("Delta")}, "CopySettings(1,\"Gamma\",\"Delta\")"},
      {26, {1, 0, 1, W(names), W(&count)}, "ListSettings(1,0,1)"},
      {27, {1}, "Commit(1)"},
      {29, {1, 3}, "LoadDefaultSettings(1,3)"},
  };
  // Position 2 is the row for slot 7, whose double cannot be written as a single word. It ends
  // with 4 + 2 = 6 words, and a row inserted above it would shift this index.
  slots[2].args = {1, 2, 0, 195};
  PushDouble(slots[2].args, 2.25);

  for (auto& s : slots) {
    SCOPED_TRACE(s.expected);
    Words args = s.args;
    // The object pointer is the first stack argument of a COM method. Slot 5 thus gets 5 + 1 = 6
    // words and must pop 24 bytes.
    args.insert(args.begin(), W(store));
    int popped = -1;
    RawCall(vtable[s.index], args.data(), static_cast<int>(args.size()), &popped);
    EXPECT_EQ(static_cast<int>(4 * args.size()), popped);
    EXPECT_EQ(s.expected, LastStoreCall());
  }
  // Slot 5 writes attribute 139, so attribute 128 still holds its seeded 2 when slots 6 and 16
  // read it.
  EXPECT_EQ(2, value);
  EXPECT_EQ(1.5, d);
  EXPECT_EQ(std::string("xyz"), text);
  static_cast<IUnknown*>(store)->Release();
}

// The popped bytes are written out per row: ordinal 4 takes four words and pops 16, while the
// bracket calls take none and pop 0. The attribute read has to stay between the rows for ordinals
// 29 and 30.
TEST(Abi, InitOrdinalsAndFirmwareByRawAddress) {
  HMODULE init = Library("VOMCInit.dll");
  long value = -1;
  IUnknown* unknown = nullptr;
  struct Export {
    HMODULE module;
    LPCSTR name;
    Words args;
    int popped;
    std::string expected;
  } exports[] = {
      {init, MAKEINTRESOURCEA(31), {W(&unknown)}, 4, "GetConfigurationObject()"},
      {init, MAKEINTRESOURCEA(29), {}, 0, "BeginAttributeAccess()"},
      {init, MAKEINTRESOURCEA(4), {257, 0, 284, W(&value)}, 16, "GetBoardAttribute(257,0,284)"},
      {init, MAKEINTRESOURCEA(30), {}, 0, "EndAttributeAccess()"},
  };
  for (auto& e : exports) {
    SCOPED_TRACE(e.expected);
    const void* fn = reinterpret_cast<const void*>(GetProcAddress(e.module, e.name));
    ASSERT_NE(nullptr, fn);
    // Starting at -1 keeps a count that was not filled in from passing as the 0 expected of a
    // function without arguments.
    int popped = -1;
    RawCall(fn, e.args.data(), static_cast<int>(e.args.size()), &popped);
    EXPECT_EQ(e.popped, popped);
    EXPECT_EQ(e.expected, LastStoreCall());
  }
  if (unknown) unknown->Release();

  const void* check = reinterpret_cast<const void*>(
      GetProcAddress(Library("BriscaDown.dll"), "CheckFirmwareVersion"));
  ASSERT_NE(nullptr, check);
  SimFirmware_SetAnswer(1, 2);
  // RawCall wants an array of words, and the address of one variable serves as an array of one.
  const unsigned long board = 1;
  int popped = -1;
  EXPECT_EQ(2, RawCall(check, &board, 1, &popped));
  EXPECT_EQ(0, popped) << "CheckFirmwareVersion is caller-cleaned";
}

// Every row expects the callee to pop its arguments, so the count follows from the row:
// brisca_check_buffer_rtn has five words and pops 20 bytes. Board 0x101 shows up in the log as 1,
// and -70001 travels as the word 0xFFFEEE8F.
TEST(Abi, DriverExportsByRawAddress) {
  HMODULE driver = Library("Brisca32.dll");
  unsigned long u32 = 0, len = 50, tables[4][32];
  unsigned short u16 = 0, u16b = 0, a16[3][32];
  long code = 0;
  // Must hold at least the 1000 bytes that the lumera_read_file row offers.
  char buf[1024];
  BriscaObjectRecord record;
  LumeraAxisRecord axis = {};
  axis.axisId = 1;
  axis.axisType = 3001;
  axis.deviceId = 7;
  axis.name = const_cast<char*>("X");
  struct Export {
    const char* name;
    Words args;
    std::string expected;
  } exports[] = {
      {"brisca_get_motion_board_info", {1, 1100, W(&u32)}, "brisca_get_motion_board_info(1,1100)"},
      {"brisca_get_motion_board_name", {1, W(buf), W(&len)}, "brisca_get_motion_board_name(1,buf,50)"},
      {"brisca_read_csr_rtn", {0x101, W(&u16)}, "brisca_read_csr_rtn(1)"},
      {"brisca_read_mcs_rtn", {1, W(&u16)}, "brisca_read_mcs_rtn(1)"},
      {"brisca_read_axis_status_rtn", {1, 17, W(&u16)}, "brisca_read_axis_status_rtn(1,17)"},
      {"brisca_self_test", {1}, "brisca_self_test(1)"},
      {"brisca_reset_2629", {1}, "brisca_reset_2629(1)"},
      {"brisca_get_resource_information", {W(tables[0]), W(tables[1]), W(tables[2]), W(tables[3]), 32},
       "brisca_get_resource_information(buf,buf,buf,buf,32)"},
      {"brisca_verifyaddr", {1, 0x300, 2}, "brisca_verifyaddr(1,768,2)"},
      {"brisca_read_addr_arrays", {W(a16[0]), W(a16[1]), W(a16[2]), 32}, "brisca_read_addr_arrays(buf,buf,buf,32)"},
      {"brisca_write_addr_arrays", {W(a16[0]), W(a16[1]), W(a16[2]), 32}, "brisca_write_addr_arrays(buf,buf,buf,32)"},
      {"brisca_read_registry_rtn", {1, 3, W(&record)}, "brisca_read_registry_rtn(1,3)"},
      {"brisca_read_description_rtn", {1, 5, W(buf)}, "brisca_read_description_rtn(1,5,buf)"},
      {"brisca_load_description", {1, 5, W("d")}, "brisca_load_description(1,5,\"d\")"},
      {"brisca_read_program_status_rtn", {1, 5, W(&u16)}, "brisca_read_program_status_rtn(1,5)"},
      {"brisca_check_buffer_rtn", {1, 5, W(&u32), W(&u16), W(&u32)}, "brisca_check_buffer_rtn(1,5)"},
      {"brisca_object_mem_manage", {1, 5, 2}, "brisca_object_mem_manage(1,5,2)"},
      {"brisca_run_prog", {1, 5}, "brisca_run_prog(1,5)"},
      {"brisca_stop_prog", {1, 5}, "brisca_stop_prog(1,5)"},
      {"brisca_pause_prog", {1, 5}, "brisca_pause_prog(1,5)"},
      {"brisca_enable_auto_start", {1, 1, 5}, "brisca_enable_auto_start(1,1,5)"},
      {"brisca_getu32", {1, 0, 0x300, W(&u32)}, "brisca_getu32(1,0,768)"},
      {"brisca_get_error_description", {0, static_cast<unsigned long>(-70001L), 0, 0, 0, W(&u32)},
       "brisca_get_error_description(0,-70001,0,0,null,0)"},
      {"brisca_get_last_error", {1, W(&u16), W(&u16b), W(&code)}, "brisca_get_last_error(1)"},
      {"brisca_initialize_callback", {1, W(reinterpret_cast<void*>(&Progress)), W(buf)},
       "brisca_initialize_callback(1,ptr,ptr)"},
      {"brisca_initialize_controller", {1, W("")}, "brisca_initialize_controller(1,\"\")"},
      {"brisca_initialize_stop", {1}, "brisca_initialize_stop(1)"},
      {"brisca_verify_ORRERY_resource", {1}, "brisca_verify_ORRERY_resource(1)"},
      {"brisca_remove_all_lumera_axes", {1}, "brisca_remove_all_lumera_axes(1)"},
      {"brisca_add_lumera_device", {1, W(&axis), 1}, "brisca_add_lumera_device(1,[{1,3001,7,\"X\"}],1)"},
      {"lumera_write_file", {1, W("c:\\f"), 4, W("ab"), 2}, "lumera_write_file(1,\"c:\\f\",4,\"ab\",2)"},
      {"lumera_read_file", {1, W("c:\\f"), 5, W(buf), 1000, W(&u32)}, "lumera_read_file(1,\"c:\\f\",5,buf,1000)"},
  };
  for (auto& e : exports) {
    SCOPED_TRACE(e.name);
    // The log prints the length this argument points to, and earlier rows passed the same variable
    // as an output. Without the reset a leftover value could replace the expected 0.
    if (std::string(e.name) == "brisca_get_error_description") u32 = 0;
    const void* fn = reinterpret_cast<const void*>(GetProcAddress(driver, e.name));
    ASSERT_NE(nullptr, fn);
    int popped = -1;
    RawCall(fn, e.args.data(), static_cast<int>(e.args.size()), &popped);
    EXPECT_EQ(static_cast<int>(4 * e.args.size()), popped);
    EXPECT_EQ(e.expected, LastDriverCall());
  }
}

TEST(Abi, InitLibraryExportsNoNames) {
  // A module handle is the address at which the image is mapped, so the headers can be read in
  // place.
  const auto* base = reinterpret_cast<const BYTE*>(Library("VOMCInit.dll"));
  ASSERT_NE(nullptr, base);
  const auto* dos = reinterpret_cast<const IMAGE_DOS_HEADER*>(base);
  const auto* nt = reinterpret_cast<const IMAGE_NT_HEADERS32*>(base + dos->e_lfanew);
  const IMAGE_DATA_DIRECTORY& dir = nt->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_EXPORT];
  // A zero address means the image has no export directory; adding it to the base would read the
  // DOS header as one.
  ASSERT_NE(0u, dir.VirtualAddress);
  const auto* exports = reinterpret_cast<const IMAGE_EXPORT_DIRECTORY*>(base + dir.VirtualAddress);
  EXPECT_EQ(0u, exports->NumberOfNames);
  // With no names in the table, finding these ordinals shows that the functions are exported by
  // number alone.
  for (int ordinal : {4, 29, 30, 31})
    EXPECT_NE(nullptr, GetProcAddress(reinterpret_cast<HMODULE>(const_cast<BYTE*>(base)),
                                      MAKEINTRESOURCEA(ordinal)))
        << ordinal;
}
