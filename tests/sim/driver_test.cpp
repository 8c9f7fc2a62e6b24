// The driver stand-in's own semantics that other tests build on: the log
// format, fail rules, register sequences, the error-text protocol, the
// blocking initialization and the version variants.
#include "brisca_api.h"
#include "sim_driver.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <atomic>
#include <chrono>
#include <cstring>
#include <functional>
#include <future>
#include <mutex>
#include <string>
#include <vector>

namespace {

// The driver functions as the module reaches them: by undecorated name.
template <class F>
F* DriverProc(const char* name) {
  // The DLL must already be loaded in the process, since GetModuleHandleA neither loads it nor
  // adds a reference.
  FARPROC p = GetProcAddress(GetModuleHandleA("Brisca32.dll"), name);
  // The step through void* keeps GCC from warning about a cast between unrelated function types.
  return reinterpret_cast<F*>(reinterpret_cast<void*>(p));
}
// One token supplies both the signature, through decltype, and the export name, through #name, so
// the two cannot drift apart. decltype does not evaluate its operand, so this use needs no import
// of the function at link time.
#define DRIVER(name) DriverProc<decltype(name)>(#name)

// Walks the log from index 0 until SimDriver_GetCall returns 0, which marks the end.
std::vector<std::string> LogTexts() {
  std::vector<std::string> texts;
  SimCall c;
  for (int i = 0; SimDriver_GetCall(i, &c); ++i) texts.push_back(c.text);
  return texts;
}

// Meaningful only when the log holds a call: with an empty log the index asked for is -1. Tests
// that depend on the entry check the count first.
SimCall LastCall() {
  SimCall c{};
  SimDriver_GetCall(SimDriver_CallCount() - 1, &c);
  return c;
}

// The driver's scripts, files and log are shared by the whole process, so each test resets them on
// both sides: before, against leftovers, and after, so that rules and callbacks do not reach the
// next test.
class DriverTest : public ::testing::Test {
protected:
  void SetUp() override { SimDriver_Reset(); }
  void TearDown() override { SimDriver_Reset(); }
};

// ---- log format, one call of every export

struct LogCase {
  const char* expected;
  // Checked twice, as the value the call returns and as the result stored in the log.
  long status;
  // Captures the test's locals by reference, so the arguments are read when the call runs and
  // later cases see what earlier ones wrote.
  std::function<long()> call;
};

// Runs the table from top to bottom against one driver state. Numbers are logged in decimal, so
// 0xB1 appears as 177 and 0x300 as 768; output pointers appear as buf or null, and in/out sizes by
// the value they had on entry.
TEST_F(DriverTest, EveryExportLogsItsArgumentsAsReceived) {
  unsigned long value = 0, length = 50, size = 0, count = 0;
  unsigned short word = 0, cmd = 0, res = 0;
  long code = 0;
  char text[64] = {};
  unsigned long r1[32], r2[32], r3[32], r4[32];
  unsigned short a1[32], a2[32], a3[32];
  BriscaObjectRecord record{};
  char axisName[] = "X";
  LumeraAxisRecord axes[2] = {{1, {0, 0, 0}, 3001, 7, axisName}, {2, {0, 0, 0}, 3002, 8, nullptr}};
  // The file and the error text must exist before the table runs, because its read and description
  // cases expect status 0.
  SimDriver_SetLumeraFile(1, "c:\\f.ini", "abc", 3);
  SimDriver_SetErrorDescription(-70100, "Axis fault");

  const LogCase cases[] = {
      {"brisca_get_motion_board_info(1,2080)", 0,
       [&] { return DRIVER(brisca_get_motion_board_info)(1, 2080, &value); }},
      {"brisca_get_motion_board_name(1,buf,50)", 0,
       [&] { return DRIVER(brisca_get_motion_board_name)(1, text, &length); }},
      {"brisca_get_motion_board_name(1,null,null)", SIMDRIVER_E_NULL_POINTER,
       [&] { return DRIVER(brisca_get_motion_board_name)(1, nullptr, nullptr); }},
      {"brisca_read_csr_rtn(1)", 0, [&] { return DRIVER(brisca_read_csr_rtn)(1, &word); }},
      {"brisca_read_csr_rtn(2)", SIMDRIVER_E_NO_BOARD,
       [&] { return DRIVER(brisca_read_csr_rtn)(2, &word); }},
      {"brisca_read_mcs_rtn(1)", 0, [&] { return DRIVER(brisca_read_mcs_rtn)(1, &word); }},
      {"brisca_read_axis_status_rtn(1,177)", 0,
       [&] { return DRIVER(brisca_read_axis_status_rtn)(1, 0xB1, &word); }},
      {"brisca_self_test(1)", 0, [&] { return DRIVER(brisca_self_test)(1); }},
      {"brisca_reset_2629(1)", 0, [&] { return DRIVER(brisca_reset_2629)(1); }},
      {"brisca_get_resource_information(buf,buf,buf,buf,32)", 0,
       [&] { return DRIVER(brisca_get_resource_information)(r1, r2, r3, r4, 32); }},
      {"brisca_get_resource_information(buf,null,buf,buf,32)", SIMDRIVER_E_NULL_POINTER,
       [&] { return DRIVER(brisca_get_resource_information)(r1, nullptr, r3, r4, 32); }},
      {"brisca_verifyaddr(1,768,2)", 2, [&] { return DRIVER(brisca_verifyaddr)(1, 0x300, 2); }},
      {"brisca_read_addr_arrays(buf,buf,buf,32)", 0,
       [&] { return DRIVER(brisca_read_addr_arrays)(a1, a2, a3, 32); }},
      {"brisca_write_addr_arrays(buf,buf,buf,32)", 0,
       [&] { return DRIVER(brisca_write_addr_arrays)(a1, a2, a3, 32); }},
      {"brisca_read_registry_rtn(1,4)", 0,
       [&] { return DRIVER(brisca_read_registry_rtn)(1, 4, &record); }},
      {"brisca_read_description_rtn(1,3,buf)", 0,
       [&] { return DRIVER(brisca_read_description_rtn)(1, 3, text); }},
      {"brisca_load_description(1,3,\"new text\")", 0,
       [&] { return DRIVER(brisca_load_description)(1, 3, "new text"); }},
      {"brisca_read_program_status_rtn(1,3)", 0,
       [&] { return DRIVER(brisca_read_program_status_rtn)(1, 3, &word); }},
      {"brisca_check_buffer_rtn(1,5)", 0,
       [&] { return DRIVER(brisca_check_buffer_rtn)(1, 5, &value, &word, &count); }},
      {"brisca_object_mem_manage(1,3,2)", 0,
       [&] { return DRIVER(brisca_object_mem_manage)(1, 3, 2); }},
      {"brisca_run_prog(1,3)", 0, [&] { return DRIVER(brisca_run_prog)(1, 3); }},
      {"brisca_stop_prog(1,3)", 0, [&] { return DRIVER(brisca_stop_prog)(1, 3); }},
      {"brisca_pause_prog(1,3)", 0, [&] { return DRIVER(brisca_pause_prog)(1, 3); }},
      {"brisca_enable_auto_start(1,1,3)", 0,
       [&] { return DRIVER(brisca_enable_auto_start)(1, 1, 3); }},
      {"brisca_getu32(1,0,768)", 0, [&] { return DRIVER(brisca_getu32)(1, 0, 0x300, &value); }},
      {"brisca_get_error_description(0,-70100,0,0,null,0)", 0,
       [&] {
         // The trailing 0 in the expected text is size on entry, so this case must run while size
         // still has its initial value.
         return DRIVER(brisca_get_error_description)(0, -70100, 0, 0, nullptr, &size);
       }},
      {"brisca_get_error_description(0,-70100,7,9,buf,11)", 0,
       [&] {
         // The length query before this left 10 in size. Eleven makes room for the ten characters
         // of "Axis fault" and the NUL, and is also the number expected in the log.
         size = 11;
         return DRIVER(brisca_get_error_description)(0, -70100, 7, 9, text, &size);
       }},
      {"brisca_get_last_error(1)", 0,
       [&] { return DRIVER(brisca_get_last_error)(1, &cmd, &res, &code); }},
      {"brisca_initialize_callback(1,null,null)", 0,
       [&] { return DRIVER(brisca_initialize_callback)(1, nullptr, nullptr); }},
      {"brisca_initialize_controller(1,\"\")", 0,
       [&] { return DRIVER(brisca_initialize_controller)(1, ""); }},
      {"brisca_initialize_stop(1)", 0, [&] { return DRIVER(brisca_initialize_stop)(1); }},
      {"brisca_verify_ORRERY_resource(1)", 0,
       [&] { return DRIVER(brisca_verify_ORRERY_resource)(1); }},
      {"brisca_remove_all_lumera_axes(1)", 0,
       [&] { return DRIVER(brisca_remove_all_lumera_axes)(1); }},
      {"brisca_add_lumera_device(1,[{1,3001,7,\"X\"},{2,3002,8,null}],2)", 0,
       [&] { return DRIVER(brisca_add_lumera_device)(1, axes, 2); }},
      {"lumera_read_file(1,\"c:\\f.ini\",9,buf,1000)", 0,
       [&] { return DRIVER(lumera_read_file)(1, "c:\\f.ini", 9, text, 1000, &count); }},
      {"lumera_write_file(1,\"c:\\f.ini\",8,\"A=1\nB=2\",7)", 0,
       [&] { return DRIVER(lumera_write_file)(1, "c:\\f.ini", 8, "A=1\nB=2", 7); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.expected);
    // Leaves exactly one entry per case, which the count check below relies on.
    SimDriver_ClearLog();
    // A status other than 0 need not be an error: the address check is expected to return 2.
    EXPECT_EQ(c.status, c.call());
    ASSERT_EQ(1, SimDriver_CallCount());
    const SimCall logged = LastCall();
    EXPECT_STREQ(c.expected, logged.text);
    EXPECT_EQ(c.status, logged.result);
    EXPECT_STREQ("driver", logged.source);
    EXPECT_EQ(GetCurrentThreadId(), logged.thread);
  }
}

// ---- error descriptions

TEST_F(DriverTest, ErrorDescriptionAnswersLengthThenText) {
  // The protocol has two steps: a null buffer asks for the length, then a second call passes a
  // buffer with room for that length plus the NUL.
  SimDriver_SetErrorDescription(-70100, "Axis fault");
  auto describe = DRIVER(brisca_get_error_description);

  unsigned long size = 0;
  EXPECT_EQ(0, describe(0, -70100, 0, 0, nullptr, &size));
  EXPECT_EQ(10u, size);

  char text[16];
  // The fill makes stray writes visible. A refused call must leave text[0] alone, and a successful
  // one may write indexes 0 to 10 but not 11.
  std::memset(text, 'z', sizeof text);
  size = 10;  // no room for the NUL
  EXPECT_EQ(SIMDRIVER_E_BUFFER_TOO_SMALL, describe(0, -70100, 0, 0, text, &size));
  EXPECT_EQ('z', text[0]);

  size = 11;
  EXPECT_EQ(0, describe(0, -70100, 0, 0, text, &size));
  EXPECT_STREQ("Axis fault", text);
  EXPECT_EQ('z', text[11]);

  size = 0;
  // An unregistered code fails even for the length query and leaves the size at 0.
  EXPECT_EQ(SIMDRIVER_E_NO_DESCRIPTION, describe(0, -70101, 0, 0, nullptr, &size));
  EXPECT_EQ(0u, size);

  // Failed calls are logged as well, and each entry shows the size passed in, not the one handed
  // back.
  const std::vector<std::string> expected = {
      "brisca_get_error_description(0,-70100,0,0,null,0)",
      "brisca_get_error_description(0,-70100,0,0,buf,10)",
      "brisca_get_error_description(0,-70100,0,0,buf,11)",
      "brisca_get_error_description(0,-70101,0,0,null,0)",
  };
  EXPECT_EQ(expected, LogTexts());
}

// Sized texts: the name as stored, cut or unterminated where scripted.
struct SizedTextCase {
  const char* name;
  const char* function;
  // Switches the named function to filling the whole stated size, cutting or padding the text and
  // writing no NUL.
  bool unterminated;
  unsigned long size;
  long status;
  const char* buffer;  // bytes expected at the start of the buffer
  // Given explicitly so that the comparison covers the NUL and the first byte after the written
  // area: 12 for the 11 characters of "Sim Board 1" and their terminator.
  size_t bufferBytes;
  unsigned long sizeOut;
};

// The text has 11 characters and needs 12 bytes. At 11 the call fails, writes nothing and still
// reports 11. Unterminated, size 8 yields "Sim Boar" and size 14 adds three '#'; in both cases the
// reported size equals the size given, and the '~' after it survives.
TEST_F(DriverTest, SizedTextsFitOrFailOrFillWithoutNul) {
  SimDriver_SetBoardName(1, "Sim Board 1");
  SimDriver_SetErrorDescription(-70100, "Sim Board 1");
  const SizedTextCase cases[] = {
      {"name fits", "brisca_get_motion_board_name", false, 50, 0, "Sim Board 1", 12, 11},
      {"name exactly fits", "brisca_get_motion_board_name", false, 12, 0, "Sim Board 1", 12, 11},
      {"name too long", "brisca_get_motion_board_name", false, 11, SIMDRIVER_E_BUFFER_TOO_SMALL,
       "~~~~", 4, 11},
      {"name cut, no NUL", "brisca_get_motion_board_name", true, 8, 0, "Sim Boar~", 9, 8},
      {"name padded, no NUL", "brisca_get_motion_board_name", true, 14, 0, "Sim Board 1###~", 15,
       14},
      {"description padded, no NUL", "brisca_get_error_description", true, 12, 0,
       "Sim Board 1#~", 13, 12},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    SimDriver_SetUnterminated(c.function, c.unterminated ? 1 : 0);
    char buffer[32];
    std::memset(buffer, '~', sizeof buffer);
    // A copy, because the call overwrites the size and the table is const.
    unsigned long size = c.size;
    const long status =
        std::strcmp(c.function, "brisca_get_motion_board_name") == 0
            ? DRIVER(brisca_get_motion_board_name)(1, buffer, &size)
            : DRIVER(brisca_get_error_description)(0, -70100, 0, 0, buffer, &size);
    EXPECT_EQ(c.status, status);
    // Both strings are built with a length, so embedded NULs take part in the comparison.
    EXPECT_EQ(std::string(c.buffer, c.bufferBytes), std::string(buffer, c.bufferBytes));
    EXPECT_EQ(c.sizeOut, size);
    SimDriver_SetUnterminated(c.function, 0);
  }
}

TEST_F(DriverTest, DescriptionIsCutToTheLimit) {
  const std::string forty(40, 'd');
  // The output is stored for board 1 under key 3, the same pair the read below passes. Its length
  // of 40 is longer than the default limit, so the cut shows.
  SimDriver_SetOutput("brisca_read_description_rtn", 1, 3, 0, forty.data(), 40);
  struct {
    unsigned long limit;  // 0: the default
    size_t chars;
  } const cases[] = {{0, 32}, {35, 35}, {50, 40}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.limit);
    // Nothing resets the limit between cases, so the case that relies on the default has to come
    // first.
    if (c.limit) SimDriver_SetDescriptionLimit(c.limit);
    char buffer[64];
    std::memset(buffer, '~', sizeof buffer);
    EXPECT_EQ(0, DRIVER(brisca_read_description_rtn)(1, 3, buffer));
    EXPECT_EQ(std::string(c.chars, 'd'), std::string(buffer));
    // The NUL sits at index chars; the byte behind it must still hold the fill, which shows that
    // the rest of the buffer is not cleared.
    EXPECT_EQ('~', buffer[c.chars + 1]);
  }
}

// ---- fail rules

constexpr unsigned short kUntouched = 0xEEEE;

struct FailCase {
  const char* name;
  // -1 makes the rule apply to every board.
  int ruleBoard;
  // How many calls the rule fails before it is used up; -1 means it does not run out.
  int count;
  // With 1 the failing call still fills its outputs, as a driver that reports an error after
  // writing would.
  int writeOutputs;
  long status;
  // This vector sets the number of reads; statuses and values are indexed alongside it and must
  // have the same length.
  std::vector<unsigned char> boards;     // the reads, in order
  std::vector<long> statuses;            // what each returns
  std::vector<unsigned short> values;    // what each writes
};

// In "next two", reads one and two return -70050 and leave the sentinel, and the third returns 0
// with 0x01. In "writes outputs", the first read of board 2 fails yet delivers 0x21, and the
// second succeeds with the same value.
TEST_F(DriverTest, FailRulesApplyAsScripted) {
  const FailCase cases[] = {
      {"always", -1, -1, 0, -70050, {1, 1, 1}, {-70050, -70050, -70050},
       {kUntouched, kUntouched, kUntouched}},
      {"next two", -1, 2, 0, -70050, {1, 1, 1}, {-70050, -70050, 0},
       {kUntouched, kUntouched, 0x01}},
      {"board 2 only", 2, -1, 0, -70050, {1, 2, 1}, {0, -70050, 0}, {0x01, kUntouched, 0x01}},
      {"writes outputs", -1, 1, 1, -70050, {2, 2}, {-70050, 0}, {0x21, 0x21}},
      {"positive status", 1, 1, 0, 5, {1, 1}, {5, 0}, {kUntouched, 0x01}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Needed in each round because a rule with count -1 would otherwise carry over into the next
    // case.
    SimDriver_Reset();
    // Board 2 has to be set up before it answers at all. Its 0x21 differs from the 0x01 of board
    // 1, so a value also tells which board was read.
    SimDriver_SetBoard(2, 6, 4000, "Second");
    SimDriver_SetCsr(2, 0x21);
    ASSERT_EQ(1, SimDriver_FailCall("brisca_read_csr_rtn", c.ruleBoard, c.status, c.count,
                                    c.writeOutputs));
    for (size_t i = 0; i < c.boards.size(); ++i) {
      SCOPED_TRACE(i);
      // Set again before each read, so a value left by the previous read cannot pass for a fresh
      // one.
      unsigned short csr = kUntouched;
      EXPECT_EQ(c.statuses[i], DRIVER(brisca_read_csr_rtn)(c.boards[i], &csr));
      EXPECT_EQ(c.values[i], csr);
    }
  }
}

// Slot 2 has no rule, slot 3 fails once without writing, and slot 4 fails once but still writes.
// Each rule is good for one call, so the second reads of slots 3 and 4 succeed.
TEST_F(DriverTest, KeyedFailRulesFailOneKeyWhileTheOthersAnswer) {
  const BriscaObjectRecord record = {13, 1, 0x600, 1};
  for (unsigned short slot = 2; slot <= 4; ++slot)
    SimDriver_SetOutput("brisca_read_registry_rtn", 1, slot, 0, &record, sizeof record);
  ASSERT_EQ(1, SimDriver_FailCallAt("brisca_read_registry_rtn", 1, 3, -70050, 1, 0));
  ASSERT_EQ(1, SimDriver_FailCallAt("brisca_read_registry_rtn", 1, 4, -70051, 1, 1));
  const struct {
    unsigned short slot;
    long status;
    unsigned short number;  // what the record holds afterwards (0xFFFF: untouched)
  } reads[] = {{2, 0, 13}, {3, -70050, 0xFFFF}, {4, -70051, 13}, {3, 0, 13}, {4, 0, 13}};
  for (const auto& r : reads) {
    SCOPED_TRACE(r.slot);
    BriscaObjectRecord out;
    // Filling with 0xFF makes an untouched number read as 0xFFFF, distinct from the stored 13.
    std::memset(&out, 0xFF, sizeof out);
    EXPECT_EQ(r.status, DRIVER(brisca_read_registry_rtn)(1, r.slot, &out));
    EXPECT_EQ(r.number, out.number);
  }
  // Each of the four keyed functions takes the rule by its own key.
  ASSERT_EQ(1, SimDriver_FailCallAt("brisca_check_buffer_rtn", 1, 9, -70001, -1, 0));
  unsigned long a = 0, b = 0;
  unsigned short state = 0;
  EXPECT_EQ(0, DRIVER(brisca_check_buffer_rtn)(1, 8, &a, &state, &b));
  EXPECT_EQ(-70001, DRIVER(brisca_check_buffer_rtn)(1, 9, &a, &state, &b));
  // A function without a key is refused, and so is key -1 below: unlike the board number, the key
  // has no wildcard.
  EXPECT_EQ(0, SimDriver_FailCallAt("brisca_read_csr_rtn", 1, 3, -70050, 1, 0));
  EXPECT_EQ(0, SimDriver_FailCallAt("brisca_read_registry_rtn", 1, -1, -70050, 1, 0));
}

TEST_F(DriverTest, FailRuleRejectsUnknownFunction) {
  // The name lacks the _rtn ending, so no rule is made; the successful read after it confirms that
  // the real function was not affected.
  EXPECT_EQ(0, SimDriver_FailCall("brisca_read_csr", -1, -70050, -1, 0));
  unsigned short csr = 0;
  EXPECT_EQ(0, DRIVER(brisca_read_csr_rtn)(1, &csr));
}

TEST_F(DriverTest, TablesReadWithStatusStillWriteWhenScripted) {
  SimDriver_SetResourceInfo(0, 0, 0x300);
  SimDriver_SetResourceInfo(3, 0, 5);
  SimDriver_FailCall("brisca_get_resource_information", -1, -70019, 1, 1);
  // The arrays start at 0, so the 0xBAD found in irq[31], which was not scripted, must have come
  // from the driver.
  unsigned long io[32] = {}, t2[32] = {}, t3[32] = {}, irq[32] = {};
  EXPECT_EQ(-70019, DRIVER(brisca_get_resource_information)(io, t2, t3, irq, 32));
  EXPECT_EQ(0x300u, io[0]);
  EXPECT_EQ(5u, irq[0]);
  EXPECT_EQ(0u, io[1]);
  EXPECT_EQ(0xBADu, irq[31]);
}

// Changes two entries by reading all three tables, editing them and writing them back whole. Entry
// 4 of the third table is not edited and must return as the 0xBAD it was read as.
TEST_F(DriverTest, AddressTablesRoundTrip) {
  unsigned short t1[32], t2[32], t3[32];
  // An ASSERT, because the arrays are uninitialised and would hold garbage after a failed read.
  ASSERT_EQ(0, DRIVER(brisca_read_addr_arrays)(t1, t2, t3, 32));
  EXPECT_EQ(0, t1[4]);
  EXPECT_EQ(0xBAD, t2[4]);
  t1[4] = 0x340;
  t2[4] = 0;
  ASSERT_EQ(0, DRIVER(brisca_write_addr_arrays)(t1, t2, t3, 32));
  EXPECT_EQ(0x340, SimDriver_GetAddrEntry(0, 4));
  EXPECT_EQ(0, SimDriver_GetAddrEntry(1, 4));
  EXPECT_EQ(0xBAD, SimDriver_GetAddrEntry(2, 4));
}

TEST_F(DriverTest, LumeraFilesAndAxesKeepWhatWasWritten) {
  // 200 bytes longer than the 1000 the read allows, so the count of 1000 shows the cut.
  const std::string content(1200, 'c');
  SimDriver_SetLumeraFile(1, "c:\\a.ini", content.data(), 1200);
  char buffer[1024];
  unsigned long read = 0;
  // The path has 8 characters. Reads pass 9, which counts the NUL, while the write below passes 8,
  // which does not.
  EXPECT_EQ(0, DRIVER(lumera_read_file)(1, "c:\\a.ini", 9, buffer, 1000, &read));
  EXPECT_EQ(1000u, read);
  EXPECT_EQ(SIMDRIVER_E_NO_FILE, DRIVER(lumera_read_file)(1, "c:\\b.ini", 9, buffer, 1000, &read));

  EXPECT_EQ(0, DRIVER(lumera_write_file)(1, "c:\\b.ini", 8, "A=1\n", 4));
  char stored[8] = {};
  EXPECT_EQ(4, SimDriver_GetLumeraFile(1, "c:\\b.ini", stored, sizeof stored));
  EXPECT_STREQ("A=1\n", stored);

  // A writable array, since the record's name field is not a pointer to const.
  char name[] = "Axis 1";
  LumeraAxisRecord records[2] = {{1, {0, 0, 0}, 3001, 7, name}, {2, {0, 0, 0}, 3002, 8, nullptr}};
  EXPECT_EQ(0, DRIVER(brisca_add_lumera_device)(1, records, 2));
  // Removing between two identical adds proves the removal: if it did nothing, the count below
  // would be 4 instead of 2.
  EXPECT_EQ(0, DRIVER(brisca_remove_all_lumera_axes)(1));
  EXPECT_EQ(0, DRIVER(brisca_add_lumera_device)(1, records, 2));
  ASSERT_EQ(2, SimDriver_LumeraAxisCount(1));
  SimLumeraAxis axis{};
  ASSERT_EQ(1, SimDriver_GetLumeraAxis(1, 0, &axis));
  EXPECT_EQ(1, axis.axisId);
  EXPECT_EQ(3001u, axis.axisType);
  EXPECT_EQ(7u, axis.deviceId);
  EXPECT_STREQ("Axis 1", axis.name);
  ASSERT_EQ(1, SimDriver_GetLumeraAxis(1, 1, &axis));
  // A null name in the record reads back as an empty string.
  EXPECT_STREQ("", axis.name);
  EXPECT_EQ(0, SimDriver_GetLumeraAxis(1, 2, &axis));
}

// A held read waits before it copies: the file as it stands at the release
// is read, releases given ahead are kept, and a reset ends a waiting read
// with nothing copied.
TEST_F(DriverTest, HeldLumeraReadWaitsForItsReleaseAndResetEndsIt) {
  SimDriver_SetLumeraFile(1, "c:\\a.ini", "old", 3);
  SimDriver_HoldLumeraRead(1, 1);
  // Used both on a second thread and directly on this one, so it keeps its buffer and count to
  // itself and returns them as a pair.
  auto read = [] {
    char buffer[16] = {};
    unsigned long count = 0;
    const long status = DRIVER(lumera_read_file)(1, "c:\\a.ini", 9, buffer, 16, &count);
    // Capping the count at 16 keeps the string within the buffer whatever count the driver
    // reports.
    return std::make_pair(status, std::string(buffer, count < 16 ? count : 16));
  };
  auto first = std::async(std::launch::async, read);
  // The file may be replaced only once the read is known to be waiting. Without this step the
  // other thread might not have started yet, and the test would not show when the copy happens.
  ASSERT_EQ(1, SimDriver_WaitLumeraReadWaiting(1, 5000));
  EXPECT_EQ(std::future_status::timeout, first.wait_for(std::chrono::milliseconds(50)));
  // Getting "new" rather than "old" shows that the content is copied after the release, not when
  // the call begins.
  SimDriver_SetLumeraFile(1, "c:\\a.ini", "new", 3);
  SimDriver_ReleaseLumeraRead(1);
  EXPECT_EQ(std::make_pair(0L, std::string("new")), first.get());

  SimDriver_ReleaseLumeraRead(1);  // ahead of the next wait
  // Runs on this thread, so it returns only because the release given beforehand was kept.
  EXPECT_EQ(std::make_pair(0L, std::string("new")), read());

  auto held = std::async(std::launch::async, read);
  ASSERT_EQ(1, SimDriver_WaitLumeraReadWaiting(1, 5000));
  SimDriver_Reset();
  // The reset lets the read return; its thread may still be on its way out.
  ASSERT_EQ(std::future_status::ready, held.wait_for(std::chrono::seconds(5)));
  EXPECT_EQ(std::make_pair(SIMDRIVER_E_READ_ABORTED, std::string()), held.get());
  // The reset empties the log, and the aborted read adds no entry of its own afterwards.
  EXPECT_EQ(0, SimDriver_CallCount());
}

TEST_F(DriverTest, ScriptedReadCountIsReportedWhateverWasCopied) {
  const std::string content(1200, 'c');
  SimDriver_SetLumeraFile(1, "c:\\a.ini", content.data(), 1200);
  // Overrides only the reported count; the copy still stops at 1000 bytes, so buffer[1000] keeps
  // its initial 0.
  SimDriver_SetLumeraReadCount(1, 5000);
  char buffer[1024] = {};
  unsigned long count = 0;
  EXPECT_EQ(0, DRIVER(lumera_read_file)(1, "c:\\a.ini", 9, buffer, 1000, &count));
  EXPECT_EQ(5000u, count);
  EXPECT_EQ(std::string(1000, 'c'), std::string(buffer, 1000));
  EXPECT_EQ(0, buffer[1000]);
  // -1 removes the override, and the true count of 1000 is reported again.
  SimDriver_SetLumeraReadCount(1, -1);
  EXPECT_EQ(0, DRIVER(lumera_read_file)(1, "c:\\a.ini", 9, buffer, 1000, &count));
  EXPECT_EQ(1000u, count);
}

// ---- board information and registers

TEST_F(DriverTest, BoardInfoAnswersOnlyIdsThatAreSet) {
  // The numbers given here come back through info ids: 9 under 1120 and 3000 under 2080. Id 2040
  // was not set for this board and must fail.
  SimDriver_SetBoard(3, 9, 3000, "Lumera");
  SimDriver_SetBoardInfo(3, 3050, 0xFFFFFFFF);
  // The presence id answers 0 by default, and fails once cleared.
  SimDriver_SetBoard(4, 9, 1000, "Cleared");
  SimDriver_ClearBoardInfo(4, 1100);
  struct {
    unsigned char board;
    unsigned long info;
    long status;
    unsigned long value;  // 77: untouched
  } const cases[] = {
      {1, 1100, 0, 0},           {1, 2080, 0, 4000},          {1, 3050, SIMDRIVER_E_NO_INFO, 77},
      {3, 1100, 0, 0},           {3, 1120, 0, 9},             {3, 2080, 0, 3000},
      {3, 3050, 0, 0xFFFFFFFF},  {3, 2040, SIMDRIVER_E_NO_INFO, 77},
      {2, 1100, SIMDRIVER_E_NO_BOARD, 77}, {0, 1100, SIMDRIVER_E_NO_BOARD, 77},
      {4, 1100, SIMDRIVER_E_NO_INFO, 77},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.board) + "/" + std::to_string(c.info));
    // Restored to 77 for each case, so a failing call that writes the output is noticed.
    unsigned long value = 77;
    EXPECT_EQ(c.status, DRIVER(brisca_get_motion_board_info)(c.board, c.info, &value));
    EXPECT_EQ(c.value, value);
  }
}

// Five reads against three queued values: the queue is used up in order, then its last value,
// 0x80, repeats. The 0x01 set beforehand does not come back.
TEST_F(DriverTest, CsrQueueIsConsumedThenLastValueSticks) {
  const unsigned short queued[] = {0x21, 0x20, 0x80};
  SimDriver_SetCsr(1, 0x01);
  SimDriver_QueueCsr(1, queued, 3);
  std::vector<unsigned short> reads;
  for (int i = 0; i < 5; ++i) {
    unsigned short csr = 0;
    EXPECT_EQ(0, DRIVER(brisca_read_csr_rtn)(1, &csr));
    reads.push_back(csr);
  }
  EXPECT_EQ((std::vector<unsigned short>{0x21, 0x20, 0x80, 0x80, 0x80}), reads);
}

// A plain reset clears bit 0x20 in the current value and in the queued ones: 0x21 becomes 0x01,
// 0xA0 becomes 0x80 and 0x22 becomes 0x02. The scripted effect clears nothing and sets 0x08,
// giving 0xA8, and a failed reset leaves 0xA0 as it was.
TEST_F(DriverTest, ResetChangesCurrentAndQueuedCsrValues) {
  struct {
    const char* name;
    std::vector<unsigned short> queued;  // after the current value 0x21
    bool scriptEffect;                   // clear nothing, set 0x08
    long resetStatus;                    // scripted; 0: the reset works
    std::vector<unsigned short> reads;
  } const cases[] = {
      {"current value", {}, false, 0, {0x01, 0x01, 0x01}},
      {"queued values", {0xA0, 0x22}, false, 0, {0x80, 0x02, 0x02}},
      {"scripted effect", {0xA0}, true, 0, {0xA8, 0xA8, 0xA8}},
      {"failed reset", {0xA0}, false, -70060, {0xA0, 0xA0, 0xA0}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    SimDriver_Reset();
    SimDriver_SetCsr(1, 0x21);
    // Queued before the reset, since the test is about values already waiting at that moment.
    SimDriver_QueueCsr(1, c.queued.data(), static_cast<int>(c.queued.size()));
    if (c.scriptEffect) SimDriver_SetResetEffect(1, 0, 0x08);
    if (c.resetStatus) SimDriver_FailCall("brisca_reset_2629", 1, c.resetStatus, 1, 0);
    EXPECT_EQ(c.resetStatus, DRIVER(brisca_reset_2629)(1));
    std::vector<unsigned short> reads;
    // Three reads are more than the longest queue here holds, so the repeated last value is
    // covered too.
    for (int i = 0; i < 3; ++i) {
      unsigned short csr = 0;
      DRIVER(brisca_read_csr_rtn)(1, &csr);
      reads.push_back(csr);
    }
    EXPECT_EQ(c.reads, reads);
  }
}

// ---- initialization

struct Progress {
  // Guards calls, which the driver's thread appends to while the test thread reads.
  std::mutex mutex;
  struct Call {
    DWORD thread;
    void* context;
    long step;
    unsigned long total;
  };
  std::vector<Call> calls;

  // Finds its object through instance rather than context, so the context can be recorded exactly
  // as received, even when a test registers a pointer that is not a Progress. The return value 1
  // ends up as the result of the log entry.
  static int __cdecl Record(void* context, long step, unsigned long total) {
    Progress* p = instance;
    std::lock_guard<std::mutex> lock(p->mutex);
    p->calls.push_back(Call{GetCurrentThreadId(), context, step, total});
    return 1;
  }
  std::vector<long> steps() {
    std::lock_guard<std::mutex> lock(mutex);
    std::vector<long> s;
    for (const auto& c : calls) s.push_back(c.step);
    return s;
  }
  size_t size() {
    std::lock_guard<std::mutex> lock(mutex);
    return calls.size();
  }
  // Must point at a live object before the callback can fire, because Record uses it without a
  // check.
  static Progress* instance;
};
Progress* Progress::instance = nullptr;

// brisca_initialize_controller on a thread of its own. A call still blocked
// at the end is released by a reset, so a failing test cannot hang.
class InitRun {
public:
  explicit InitRun(unsigned char board)
      : result_(std::async(std::launch::async, [this, board] {
          // Stored before the blocking call, so the id is available once the driver reports the
          // call as waiting.
          thread_ = GetCurrentThreadId();
          return DRIVER(brisca_initialize_controller)(board, "");
        })) {}
  ~InitRun() {
    // After Wait has fetched the status the future is no longer valid, so a finished run does not
    // reset the driver and its log survives. Otherwise the reset unblocks the call, and the
    // future's destructor can then join the thread.
    if (result_.valid() && result_.wait_for(std::chrono::seconds(0)) != std::future_status::ready)
      SimDriver_Reset();
  }
  // The call's status once it returned within 5 s; `timedOut` otherwise.
  long Wait() {
    if (result_.wait_for(std::chrono::seconds(5)) != std::future_status::ready) return timedOut;
    // get() empties the future, so Wait can deliver the status only once per object.
    return result_.get();
  }
  DWORD thread() const { return thread_; }
  static constexpr long timedOut = 1234567;

private:
  // Declared before result_ on purpose: it is constructed before the thread starts writing to it,
  // and destroyed only after result_ has waited for that thread.
  std::atomic<DWORD> thread_{0};
  std::future<long> result_;
};

class InitTest : public DriverTest {
protected:
  // The base reset forgets registered callbacks, so it has to come before the registration. That
  // registration is itself logged and becomes entry 0 in these tests.
  void SetUp() override {
    DriverTest::SetUp();
    Progress::instance = &progress_;
    ASSERT_EQ(0, DRIVER(brisca_initialize_callback)(1, &Progress::Record, &progress_));
  }
  Progress progress_;
};

struct InitCase {
  const char* name;
  std::vector<SimInitStep> steps;
  // Adds one more wait after the last step, which needs a release of its own but makes no
  // callback.
  bool hold;
  int releases;
  bool stop;
  long status;
  std::vector<long> callbacks;
};

// Each step waits for a release and then calls back. "hold after the steps" therefore takes two
// releases for one callback, while "stop before the second step" releases one, reports 5 and
// returns the stop status -70400 instead of the scripted -70300.
TEST_F(InitTest, ReturnsScriptedResultOrStopStatus) {
  const InitCase cases[] = {
      {"no steps, no hold", {}, false, 0, false, -70300, {}},
      {"two steps released", {{5, 2}, {-1, 2}}, false, 2, false, -70300, {5, -1}},
      {"hold after the steps", {{5, 1}}, true, 2, false, -70300, {5}},
      {"stop before the second step", {{5, 2}, {-1, 2}}, false, 1, true, -70400, {5}},
      {"hold without steps, stopped", {}, true, 0, true, -70400, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Needs no lock: the previous run was destroyed at the end of its round, so no other thread is
    // calling back.
    progress_.calls.clear();
    SimDriver_SetInitScript(1, c.steps.data(), static_cast<int>(c.steps.size()), -70300,
                            c.hold ? 1 : 0);
    SimDriver_SetInitStopStatus(1, -70400);
    InitRun run(1);
    for (int i = 0; i < c.releases; ++i) {
      // Waiting before each release keeps them paired with the steps one by one.
      ASSERT_EQ(1, SimDriver_WaitInitWaiting(1, 5000));
      SimDriver_ReleaseInitStep(1);
    }
    if (c.stop) {
      ASSERT_EQ(1, SimDriver_WaitInitWaiting(1, 5000));
      EXPECT_EQ(0, DRIVER(brisca_initialize_stop)(1));
    }
    // Fetched first, because the callbacks and the running flag are final only once the call has
    // returned.
    EXPECT_EQ(c.status, run.Wait());
    EXPECT_EQ(c.callbacks, progress_.steps());
    EXPECT_EQ(0, SimDriver_InitRunning(1));
  }
}

TEST_F(InitTest, BlocksOnItsThreadWhileOtherCallsReturn) {
  // Only two of the three steps are released, so the call is still blocked when the stop arrives.
  const SimInitStep steps[] = {{3, 3}, {-1, 3}, {-2, 3}};
  SimDriver_SetInitScript(1, steps, 3, 0, 0);
  SimDriver_SetInitStopStatus(1, -70123);
  InitRun run(1);

  ASSERT_EQ(1, SimDriver_WaitInitWaiting(1, 5000));
  EXPECT_EQ(1, SimDriver_InitRunning(1));
  // The wait comes before the callback, so nothing has been reported yet.
  EXPECT_EQ(0u, progress_.size());

  SimDriver_ReleaseInitStep(1);
  ASSERT_EQ(1, SimDriver_WaitInitWaiting(1, 5000));
  SimDriver_ReleaseInitStep(1);
  // Reaching the third wait means the second callback has finished, which makes the list compared
  // next complete.
  ASSERT_EQ(1, SimDriver_WaitInitWaiting(1, 5000));
  EXPECT_EQ((std::vector<long>{3, -1}), progress_.steps());

  // While the call waits, a register read from another thread returns.
  auto csr = std::async(std::launch::async, [] {
    unsigned short value = 0;
    return DRIVER(brisca_read_csr_rtn)(1, &value) == 0 ? value : 0xFFFF;
  });
  ASSERT_EQ(std::future_status::ready, csr.wait_for(std::chrono::seconds(5)));
  EXPECT_EQ(0x01, csr.get());

  EXPECT_EQ(0, DRIVER(brisca_initialize_stop)(1));
  EXPECT_EQ(-70123, run.Wait());

  const DWORD worker = run.thread();
  ASSERT_NE(0u, worker);
  EXPECT_NE(GetCurrentThreadId(), worker);
  // Reads the list without the lock, which is fine after Wait: the worker has returned its status
  // and makes no more callbacks.
  for (const auto& c : progress_.calls) {
    EXPECT_EQ(worker, c.thread);
    EXPECT_EQ(&progress_, c.context);
    EXPECT_EQ(3u, c.total);
  }
  // The log: callbacks on the worker, the read on a third thread, the stop on
  // this one, and the call itself when it returned.
  std::vector<std::string> texts;
  std::vector<DWORD> threads;
  SimCall c;
  for (int i = 1; SimDriver_GetCall(i, &c); ++i) {  // 0 is the registration
    texts.push_back(c.text);
    threads.push_back(c.thread);
  }
  const std::vector<std::string> expected = {
      "progress(1,3,3)", "progress(1,-1,3)", "brisca_read_csr_rtn(1)",
      "brisca_initialize_stop(1)", "brisca_initialize_controller(1,\"\")"};
  // An ASSERT, so the indexes into threads below exist. The initialization comes last, although it
  // began first, because it is logged on return.
  ASSERT_EQ(expected, texts);
  EXPECT_EQ(worker, threads[0]);
  EXPECT_EQ(worker, threads[1]);
  EXPECT_NE(worker, threads[2]);
  EXPECT_NE(GetCurrentThreadId(), threads[2]);
  EXPECT_EQ(GetCurrentThreadId(), threads[3]);
  EXPECT_EQ(worker, threads[4]);
}

TEST_F(InitTest, ResetReleasesABlockedCallAndForgetsTheCallback) {
  // No steps but a hold, so the call blocks at once and makes no callback.
  SimDriver_SetInitScript(1, nullptr, 0, 0, 1);
  InitRun run(1);
  ASSERT_EQ(1, SimDriver_WaitInitWaiting(1, 5000));

  SimDriver_Reset();
  EXPECT_EQ(SIMDRIVER_E_INIT_ABORTED, run.Wait());
  // Neither the earlier registration nor the aborted call is in the log after the reset.
  EXPECT_EQ(0, SimDriver_CallCount());
  EXPECT_EQ(0, SimDriver_GetInitCallback(1, nullptr, nullptr));
  EXPECT_EQ(0, SimDriver_FireInitCallback(1, 1, 1));
}

TEST_F(InitTest, KeptCallbackFiresFromTheCallersThreadAndLaterRegistrationReplaces) {
  // Without a script the call returns at once, so it can run on this thread. The driver keeps the
  // callback after it ends, as the next line shows.
  EXPECT_EQ(0, DRIVER(brisca_initialize_controller)(1, ""));
  EXPECT_EQ(1, SimDriver_FireInitCallback(1, 9, 10));

  int other = 0;
  // Fails the next registration only, so the one after it goes through and replaces the context.
  SimDriver_FailCall("brisca_initialize_callback", 1, -70070, 1, 0);
  EXPECT_EQ(-70070, DRIVER(brisca_initialize_callback)(1, &Progress::Record, &other));
  EXPECT_EQ(1, SimDriver_FireInitCallback(1, 8, 10));  // the refused one changed nothing

  EXPECT_EQ(0, DRIVER(brisca_initialize_callback)(1, &Progress::Record, &other));
  EXPECT_EQ(1, SimDriver_FireInitCallback(1, 7, 10));

  // Stops here if a callback is missing, before the entries are indexed.
  ASSERT_EQ(3u, progress_.size());
  EXPECT_EQ(GetCurrentThreadId(), progress_.calls[0].thread);
  EXPECT_EQ(&progress_, progress_.calls[0].context);
  EXPECT_EQ(&progress_, progress_.calls[1].context);
  EXPECT_EQ(&other, progress_.calls[2].context);
  EXPECT_EQ(9, progress_.calls[0].step);
  EXPECT_EQ(10u, progress_.calls[0].total);
  const SimCall last = LastCall();
  EXPECT_STREQ("progress(1,7,10)", last.text);
  EXPECT_EQ(1, last.result);
}

// ---- version variants

std::string ExeFolder() {
  char path[MAX_PATH];
  GetModuleFileNameA(nullptr, path, MAX_PATH);
  std::string s(path);
  // Keeps the trailing separator so that names can be appended directly. With no separator, npos +
  // 1 wraps to 0 and the result is an empty string.
  return s.substr(0, s.find_last_of("\\/") + 1);
}

bool FileExists(const std::string& path) {
  return GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

// "a.b.c.d" from the root block, or "none" when the file has no version.
std::string FileVersion(const std::string& path) {
  DWORD handle = 0;
  const DWORD size = GetFileVersionInfoSizeA(path.c_str(), &handle);
  // The size is 0 both for a file without version data and for one that cannot be found.
  if (!size) return "none";
  std::vector<char> data(size);
  if (!GetFileVersionInfoA(path.c_str(), 0, size, data.data())) return "unreadable";
  VS_FIXEDFILEINFO* info = nullptr;
  UINT length = 0;
  // info points into data, so it is usable only while the vector lives; the numbers are turned
  // into text before returning.
  if (!VerQueryValueA(data.data(), "\\", reinterpret_cast<void**>(&info), &length) || !info)
    return "no root block";
  return std::to_string(HIWORD(info->dwFileVersionMS)) + "." +
         std::to_string(LOWORD(info->dwFileVersionMS)) + "." +
         std::to_string(HIWORD(info->dwFileVersionLS)) + "." +
         std::to_string(LOWORD(info->dwFileVersionLS));
}

TEST(DriverVariants, EachFolderHoldsItsVersionAndWhatItNeeds) {
  const std::string bin = ExeFolder();
  struct {
    // Ends in a separator unless empty, because the file names are appended to it unchanged.
    const char* folder;  // below bin/
    const char* version;
  } const cases[] = {
      {"", "6.1.0.0"},
      {"variants\\5.1.1.0\\", "5.1.1.0"},
      {"variants\\5.1.1.9\\", "5.1.1.9"},
      {"variants\\5.1.2.0\\", "5.1.2.0"},
      {"variants\\6.0.0.0\\", "6.0.0.0"},
      {"variants\\none\\", "none"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.version);
    const std::string dir = bin + c.folder;
    EXPECT_EQ(c.version, FileVersion(dir + "Brisca32.dll"));
    for (const char* dll : {"SimCommon.dll", "libstdc++-6.dll", "libgcc_s_dw2-1.dll",
                            "libwinpthread-1.dll"}) {
      EXPECT_TRUE(FileExists(dir + dll)) << dll;
    }
  }
}

}  // namespace
