// The exported utility functions as the host calls them: the exports
// themselves, DeleteDevice against the driver stand-in, the board-presence
// test, and the registry look-ups against a fixture under HKEY_LOCAL_MACHINE.
#include <gtest/gtest.h>
#include <afx.h>
#include <windows.h>

#include <cstring>
#include <string>
#include <vector>

#include "DialogWatcher.h"
#include "DriverLog.h"
#include "MarkedHostStrings.h"
#include "MotionUtilities.h"
#include "RawCall.h"
#include "sim_driver.h"

namespace {
// Names the empty log in comparisons with DriverCalls.
const std::vector<std::string> kNoCalls;
}  // namespace

// ---------------------------------------------------------------------------
// Exports

TEST(UtilityExports, AllEightByPlainNameAndCallerCleaned) {
  // Only looks the module up and does not load it; the test program must already have it in
  // memory.
  const HMODULE module = GetModuleHandleA("VOMotionConfig.dll");
  ASSERT_NE(nullptr, module);
  char buffer[256] = {};
  CString version, path, third;
  // Every argument is passed as one 32-bit stack slot, which holds a pointer only in a 32-bit
  // process. The three CString references of GetVIsChildInfo go as addresses too.
  auto arg = [](const void* p) { return reinterpret_cast<unsigned long>(p); };
  const struct {
    const char* name;
    std::vector<unsigned long> args;
  } calls[] = {
      {"GetOSType", {}},
      {"GetOSString", {3, arg(buffer)}},
      {"DeleteDevice", {5}},
      {"GetMotionControlSWVersion", {0, arg(buffer)}},
      {"GetMotionControlSWPath", {0, arg(buffer)}},
      {"CheckIfBoardIsPresent", {1}},
      {"AreMotionVIsInstalled", {7}},
      {"GetVIsChildInfo",
       {arg(HKEY_LOCAL_MACHINE), 0, 7, arg(&version), arg(&path), arg(&third)}},
  };
  for (const auto& c : calls) {
    SCOPED_TRACE(c.name);
    const FARPROC fn = GetProcAddress(module, c.name);
    ASSERT_NE(nullptr, fn);
    // Starts at a value that cannot pass, so a count that was never filled in is not taken for 0.
    int popped = -1;
    RawCall(reinterpret_cast<const void*>(fn), c.args.data(), static_cast<int>(c.args.size()),
            &popped);
    // Zero bytes popped by the callee means the cdecl convention. As stdcall, GetOSString with its
    // two arguments would pop 8, and a host built for cdecl would lose its stack position.
    EXPECT_EQ(0, popped);
  }
}

// ---------------------------------------------------------------------------
// DeleteDevice (the tests' own system is NT 6.1: OS type 3)

class DeleteDeviceTest : public ::testing::Test {
protected:
  void SetUp() override {
    // Board 5 uses index 4 in each of the three tables. Index 3 belongs to board 4 and is filled
    // as well, so that a write to the neighbour shows.
    SimDriver_SetAddrEntry(0, 4, 0x0300);
    SimDriver_SetAddrEntry(1, 4, 7);
    SimDriver_SetAddrEntry(2, 4, 9);
    SimDriver_SetAddrEntry(0, 3, 0x0200);
    SimDriver_SetAddrEntry(1, 3, 8);
    SimDriver_SetAddrEntry(2, 3, 10);
    SimDriver_ClearLog();
  }

  // Runs DeleteDevice and checks the single error box it must show.
  void ExpectErrorBox(unsigned char board, long result, const std::string& text,
                      const std::string& caption) {
    // Must exist before the call: the message box is modal, and the watcher is what answers it.
    DialogWatcher watcher;
    EXPECT_EQ(result, DeleteDevice(board));
    // An assertion, not an expectation, because front() on an empty list is undefined.
    ASSERT_EQ(1u, watcher.seen().size());
    const SeenDialog& box = watcher.seen().front();
    EXPECT_EQ(text, box.text);
    EXPECT_EQ(caption, box.caption);
    EXPECT_EQ("error", box.icon);
    EXPECT_EQ(std::vector<int>{IDOK}, box.buttons);
  }
};

const char kDeleteFailed[] = "Error Deleting device.";
const char kCaption[] = "VO-Motion Configuration Error";
// The driver log of a complete run: all 32 entries of the three tables are read, and all 32 are
// written back.
const std::vector<std::string> kReadAndWrite = {"brisca_read_addr_arrays(buf,buf,buf,32)",
                                                "brisca_write_addr_arrays(buf,buf,buf,32)"};

TEST_F(DeleteDeviceTest, ClearsOnlyTheBoardsEntries) {
  DialogWatcher watcher;
  EXPECT_EQ(0, DeleteDevice(5));
  EXPECT_EQ(kReadAndWrite, DriverCalls());
  // A deleted board has 0 in the first table and 0x0BAD in the other two, while the entries of
  // board 4 keep their values from SetUp.
  EXPECT_EQ(0, SimDriver_GetAddrEntry(0, 4));
  EXPECT_EQ(0x0BAD, SimDriver_GetAddrEntry(1, 4));
  EXPECT_EQ(0x0BAD, SimDriver_GetAddrEntry(2, 4));
  EXPECT_EQ(0x0200, SimDriver_GetAddrEntry(0, 3));
  EXPECT_EQ(8, SimDriver_GetAddrEntry(1, 3));
  EXPECT_EQ(10, SimDriver_GetAddrEntry(2, 3));
  EXPECT_TRUE(watcher.seen().empty());
}

TEST_F(DeleteDeviceTest, AFailedReadIsShownAndReturned) {
  SimDriver_FailCall("brisca_read_addr_arrays", -1, -70019, -1, 0);
  ExpectErrorBox(5, -70019, kDeleteFailed, kCaption);
  // The run ends at the failed read; writing afterwards would store tables that were never filled.
  EXPECT_EQ(std::vector<std::string>{kReadAndWrite[0]}, DriverCalls());
}

TEST_F(DeleteDeviceTest, AFailedWriteIsShownAndReturned) {
  SimDriver_FailCall("brisca_write_addr_arrays", -1, -70020, -1, 0);
  ExpectErrorBox(5, -70020, kDeleteFailed, kCaption);
  // Both calls are logged, since the failure comes only with the second.
  EXPECT_EQ(kReadAndWrite, DriverCalls());
}

TEST_F(DeleteDeviceTest, BoardsOutsideTheTablesCallNoDriver) {
  // The numbers just below and just above the valid range of 1 to 32. The result is -1 with the
  // same error box, and the check comes before the first driver call.
  for (unsigned char board : {0, 33}) {
    SCOPED_TRACE(board);
    ExpectErrorBox(board, -1, kDeleteFailed, kCaption);
    EXPECT_EQ(kNoCalls, DriverCalls());
  }
}

TEST_F(DeleteDeviceTest, TextsComeFromTheHostPluginWhileItIsLoaded) {
  // Set once for both runs below: the read fails with the plug-in loaded and again after it is
  // freed.
  SimDriver_FailCall("brisca_read_addr_arrays", -1, -70019, -1, 0);
  MarkedHostStrings marked;
  ASSERT_NE(nullptr, marked.module());
  ExpectErrorBox(5, -70019, std::string(kHostMark) + kDeleteFailed,
                 std::string(kHostMark) + kCaption);
  marked.Free();
  // Makes sure that the plug-in is really gone; if another reference kept it loaded, the next box
  // would still carry the mark.
  ASSERT_EQ(nullptr, GetModuleHandleA("VOMotionUI.orx"));
  // The module's own table, never the executable's ("exe 32983").
  ExpectErrorBox(5, -70019, kDeleteFailed, kCaption);
}

// ---------------------------------------------------------------------------
// CheckIfBoardIsPresent

TEST(CheckIfBoardIsPresent, AsksInformation1100) {
  EXPECT_EQ(1, CheckIfBoardIsPresent(1));
  // The single call passes the board number unchanged.
  EXPECT_EQ(std::vector<std::string>{"brisca_get_motion_board_info(1,1100)"}, DriverCalls());
  EXPECT_EQ(0, CheckIfBoardIsPresent(2));
  // With its information removed, board 1 gives the same answer as board 2, which had none: a
  // failed query means not present.
  SimDriver_ClearBoardInfo(1, 1100);
  EXPECT_EQ(0, CheckIfBoardIsPresent(1));
}

// ---------------------------------------------------------------------------
// Registry

namespace {

const char kCorvane[] = "SOFTWARE\\Corvane";

void SetValue(const std::string& key, const char* name, DWORD type, const void* data,
              DWORD size) {
  HKEY h = nullptr;
  // Creates the missing keys along the path, or opens the key when it is already there.
  ASSERT_EQ(ERROR_SUCCESS, RegCreateKeyExA(HKEY_LOCAL_MACHINE, (std::string(kCorvane) + "\\" + key).c_str(), 0,
                                           nullptr, 0, KEY_ALL_ACCESS, nullptr, &h, nullptr));
  // A null name leaves the key without a value, which is how CreateKey uses this function. The
  // size is in bytes and, for text, includes the NUL if one is to be stored.
  if (name) RegSetValueExA(h, name, 0, type, static_cast<const BYTE*>(data), size);
  RegCloseKey(h);
}

void SetText(const std::string& key, const char* name, const char* text) {
  SetValue(key, name, REG_SZ, text, static_cast<DWORD>(std::strlen(text) + 1));
}

void CreateKey(const std::string& key) { SetValue(key, nullptr, 0, nullptr, 0); }

// Removes everything below the key, not only what a test created. A key that does not exist is no
// error here.
void DeleteCorvane() { RegDeleteTreeA(HKEY_LOCAL_MACHINE, kCorvane); }

class RegistryTest : public ::testing::Test {
protected:
  void SetUp() override {
    // Starts from nothing, so that keys left by an interrupted run cannot shift the enumeration
    // indexes that ChildInfo counts on.
    DeleteCorvane();
    SetText("Brisca Servo Tune\\CurrentVersion", "Version", "2.1");
    SetText("Brisca Servo Tune\\CurrentVersion", "Path", "C:\\BST");
    SetText("Motion\\Brisca\\CurrentVersion", "Version", "5.1");
    SetText("Motion\\Brisca\\CurrentVersion", "Path", "C:\\Brisca");
    SetText("Motion\\Brisca Virtual Instruments\\CurrentVersion", "Version", "3.0");
    SetText("Motion\\Brisca Virtual Instruments\\CurrentVersion", "Path", "C:\\BVI");
    // Has no "Path" on purpose: ChildInfo needs a product whose version can be read but whose path
    // cannot.
    SetText("Tarnel Servo Tune\\CurrentVersion", "Version", "1.0");
  }
  void TearDown() override {
    // The handles are closed before the tree they point into is deleted.
    if (corvane_) RegCloseKey(corvane_);
    if (motion_) RegCloseKey(motion_);
    DeleteCorvane();
  }

  HKEY Open(const char* path) {
    HKEY h = nullptr;
    EXPECT_EQ(ERROR_SUCCESS, RegOpenKeyExA(HKEY_LOCAL_MACHINE, path, 0, KEY_READ, &h));
    return h;
  }
  // Opened on first use, after SetUp has created the keys, then kept until TearDown. Tests that
  // delete the tree never call it and so hold no handle to a deleted key.
  HKEY corvane() { return corvane_ ? corvane_ : corvane_ = Open(kCorvane); }
  HKEY motion() { return motion_ ? motion_ : motion_ = Open("SOFTWARE\\Corvane\\Motion"); }

private:
  HKEY corvane_ = nullptr;
  HKEY motion_ = nullptr;
};

// A 256-byte buffer full of 0x7F, to tell "" and untouched apart.
struct Buffer {
  Buffer() { std::memset(bytes, 0x7F, sizeof bytes); }
  bool Untouched() const {
    for (char b : bytes)
      if (b != 0x7F) return false;
    return true;
  }
  char bytes[256];
};

}  // namespace

TEST_F(RegistryTest, VersionOfTheAcceptedTypes) {
  const struct {
    unsigned long type;
    // Types 1 and 2 lie under the Motion key, type 5 directly under the maker's key.
    const char* version;
  } found[] = {{5, "2.1"}, {1, "5.1"}, {2, "3.0"}};
  for (const auto& c : found) {
    SCOPED_TRACE(c.type);
    Buffer buffer;
    EXPECT_EQ(1, GetMotionControlSWVersion(c.type, buffer.bytes));
    EXPECT_STREQ(c.version, buffer.bytes);
  }
  // Type 6 is refused here although AreMotionVIsInstalled knows it. A refused type returns 0
  // before the buffer is written, unlike a missing value, which leaves an empty string.
  for (unsigned long type : {3UL, 6UL}) {
    SCOPED_TRACE(type);
    Buffer buffer;
    EXPECT_EQ(0, GetMotionControlSWVersion(type, buffer.bytes));
    EXPECT_TRUE(buffer.Untouched());
  }
}

TEST_F(RegistryTest, PathOfBriscaOnly) {
  Buffer path;
  EXPECT_EQ(1, GetMotionControlSWPath(1, path.bytes));
  EXPECT_STREQ("C:\\Brisca", path.bytes);
  Buffer other;
  // SetUp did store a path for type 5, so the 0 comes from the type and not from missing data.
  EXPECT_EQ(0, GetMotionControlSWPath(5, other.bytes));
  EXPECT_TRUE(other.Untouched());
}

TEST_F(RegistryTest, OnlyStringValuesWithinTheBufferCount) {
  // RegSetValueExA counts a NUL that follows the data (as NT does), so the
  // 256-byte value is cut from a longer text.
  const std::string k300(300, 'x');
  const DWORD dword = 21;
  const char expand[] = "%TEMP%\\x";
  const struct {
    const char* name;
    DWORD type;
    const void* data;
    DWORD size;
    int result;
    std::string text;
  } cases[] = {
      {"REG_DWORD", REG_DWORD, &dword, sizeof dword, 0, ""},
      {"REG_EXPAND_SZ, not expanded", REG_EXPAND_SZ, expand, sizeof expand, 1, expand},
      {"256 bytes without a NUL", REG_SZ, k300.data(), 256, 1, std::string(255, 'x')},
      {"300 bytes", REG_SZ, k300.c_str(), 301, 0, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    SetValue("Brisca Servo Tune\\CurrentVersion", "Version", c.type, c.data, c.size);
    Buffer buffer;
    EXPECT_EQ(c.result, GetMotionControlSWVersion(5, buffer.bytes));
    // The bounded length keeps the comparison inside the buffer even if no NUL was written; the
    // text would then be 256 characters long and fail.
    EXPECT_EQ(c.text, std::string(buffer.bytes, strnlen(buffer.bytes, sizeof buffer.bytes)));
  }

  // The key stays and only the value goes, so the look-up gets as far as the query before it
  // fails.
  HKEY h = Open("SOFTWARE\\Corvane\\Brisca Servo Tune\\CurrentVersion");
  RegDeleteValueA(h, "Version");
  RegCloseKey(h);
  Buffer noValue;
  EXPECT_EQ(0, GetMotionControlSWVersion(5, noValue.bytes));
  EXPECT_STREQ("", noValue.bytes);

  // Now the key itself is missing; the caller sees the same 0 and empty string as for the missing
  // value.
  RegDeleteTreeA(HKEY_LOCAL_MACHINE, "SOFTWARE\\Corvane\\Brisca Servo Tune");
  Buffer noKey;
  EXPECT_EQ(0, GetMotionControlSWVersion(5, noKey.bytes));
  EXPECT_STREQ("", noKey.bytes);
}

TEST_F(RegistryTest, InstalledSoftwareByType) {
  // Indexed by type. Types 1 and 2 are found under Motion, 5 and 6 directly under the maker's key;
  // 3, 4 and 7 match nothing in this fixture.
  const int expected[] = {1, 1, 1, 0, 0, 1, 1, 0};
  for (unsigned long type = 0; type < 8; ++type)
    EXPECT_EQ(expected[type], AreMotionVIsInstalled(type)) << "type " << type;

  // A one-character name first must not end the enumeration.
  CreateKey("A");
  EXPECT_EQ(1, AreMotionVIsInstalled(5));
  EXPECT_EQ(1, AreMotionVIsInstalled(6));
}

TEST_F(RegistryTest, NamesMatchWithCase) {
  // Needed because registry keys are opened without regard to case: with the old key in place,
  // CreateKey would open it and its spelling would remain.
  DeleteCorvane();
  CreateKey("brisca servo tune");
  EXPECT_EQ(0, AreMotionVIsInstalled(5));
}

TEST_F(RegistryTest, NothingIsInstalledWithoutTheMakersKey) {
  DeleteCorvane();
  // Type 0 is included: it was 1 with the full fixture and is 0 here as well.
  for (unsigned long type = 0; type < 8; ++type)
    EXPECT_EQ(0, AreMotionVIsInstalled(type)) << "type " << type;
}

TEST_F(RegistryTest, ChildInfo) {
  const std::string old = "old";
  const struct {
    bool motion;  // the key passed: "SOFTWARE\Corvane\Motion", else "SOFTWARE\Corvane"
    unsigned long index;
    unsigned long type;
    unsigned long result;
    std::string version, path, third;
  } cases[] = {
      {false, 0, 5, 0, "2.1", "C:\\BST", "Brisca Servo Tune"},
      {false, 0, 0, 0, "2.1", "C:\\BST", "Brisca Servo Tune"},
      {false, 1, 5, 0xFFFFFFFF, old, old, old},
      {false, 1, 0, ERROR_FILE_NOT_FOUND, old, old, old},  // "Motion" has no "CurrentVersion"
      {false, 2, 6, ERROR_FILE_NOT_FOUND, old, old, old},  // no "Path"
      {false, 3, 5, ERROR_NO_MORE_ITEMS, old, old, old},
      {false, 3, 7, ERROR_NO_MORE_ITEMS, old, old, old},
      {false, 0, 7, 0xFFFFFFFF, old, old, old},
      {false, 0, 1, 0xFFFFFFFF, old, old, old},
      {true, 0, 1, 0, "5.1", "C:\\Brisca", "Brisca"},
      {true, 1, 1, 0xFFFFFFFF, old, old, old},
      {true, 1, 2, 0, "3.0", "C:\\BVI", "Brisca Virtual Instruments"},
      {true, 0, 3, 0xFFFFFFFF, old, old, old},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.motion ? "Motion" : "Corvane") + " index " +
                 std::to_string(c.index) + " type " + std::to_string(c.type));
    // Set anew for each case, so that "old" afterwards proves that a failed call assigned none of
    // the three, even where the version itself could be read.
    CString version = "old", path = "old", third = "old";
    EXPECT_EQ(c.result,
              GetVIsChildInfo(c.motion ? motion() : corvane(), c.index, c.type, version, path, third));
    EXPECT_EQ(c.version, static_cast<const char*>(version));
    EXPECT_EQ(c.path, static_cast<const char*>(path));
    EXPECT_EQ(c.third, static_cast<const char*>(third));
  }
}

TEST_F(RegistryTest, ChildInfoRefusesAPathThatIsNoText) {
  const DWORD dword = 1;
  SetValue("Brisca Servo Tune\\CurrentVersion", "Path", REG_DWORD, &dword, sizeof dword);
  CString version = "old", path = "old", third = "old";
  // The macro is a signed long, and the cast avoids comparing it with an unsigned result.
  EXPECT_EQ(static_cast<unsigned long>(ERROR_UNSUPPORTED_TYPE),
            GetVIsChildInfo(corvane(), 0, 5, version, path, third));
  EXPECT_STREQ("old", path);
  // The version is valid text here but is still not handed out, because the path failed: the
  // caller gets all of the details or none.
  EXPECT_STREQ("old", version);
}
