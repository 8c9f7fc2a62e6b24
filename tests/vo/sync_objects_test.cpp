// Lock objects: argument orders, kernel-object results, the critical
// section's blocking, the scoped lock, and an abandoned mutex.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "vo/stream/SyncObjects.h"
#include "vo/window/ScopedLock.h"

namespace {

using Objects = std::vector<std::unique_ptr<CvoSyncObject>>;

// One step on object `index`: Lock(0) with its expected result, Unlock, or
// Reset (events only).
struct Step {
  enum Kind { kLock, kUnlock, kReset } kind;
  size_t index;
  bool expected;
};
Step L(bool expected, size_t index = 0) { return {Step::kLock, index, expected}; }
Step U(size_t index = 0) { return {Step::kUnlock, index, false}; }
Step R(size_t index = 0) { return {Step::kReset, index, false}; }

struct LockCase {
  const char* name;
  std::function<Objects()> make;
  std::vector<Step> steps;
};

template <class T, class... Args>
Objects Make(Args... args) {
  Objects objects;
  objects.push_back(std::make_unique<T>(args...));
  return objects;
}

std::string UniqueName(const char* what) {
  return std::string("VOTest") + what + std::to_string(GetCurrentProcessId());
}

TEST(SyncObjects, LockResultsFollowTheArgumentOrders) {
  static const std::string eventName = UniqueName("SharedEvent");
  const LockCase cases[] = {
      // Signalled, auto-reset: with the platform's order this would be a
      // manual-reset event that starts unsignalled.
      {"event(true, false)", [] { return Make<CvoEvent>(nullptr, true, false); },
       {L(true), L(false)}},
      {"event(false, true)", [] { return Make<CvoEvent>(nullptr, false, true); },
       {L(false), U(), L(true), L(true), R(), L(false)}},
      {"semaphore(2, 1)", [] { return Make<CvoSemaphore>(nullptr, 2L, 1L); },
       {L(true), L(false), U(), L(true)}},
      // An initial count above the maximum: creation fails.
      {"semaphore(1, 2)", [] { return Make<CvoSemaphore>(nullptr, 1L, 2L); },
       {L(false), U(), L(false)}},
      {"two events of one name",
       [] {
         Objects objects;
         objects.push_back(std::make_unique<CvoEvent>(eventName.c_str(), false, true));
         objects.push_back(std::make_unique<CvoEvent>(eventName.c_str(), false, true));
         return objects;
       },
       {U(0), L(true, 1)}},
      {"critical section, re-entered", [] { return Make<CvoCS>(); }, {L(true), L(true), U(), U()}},
  };
  for (const LockCase& c : cases) {
    SCOPED_TRACE(c.name);
    Objects objects = c.make();
    for (size_t i = 0; i < c.steps.size(); ++i) {
      SCOPED_TRACE("step " + std::to_string(i));
      const Step& step = c.steps[i];
      CvoSyncObject& object = *objects[step.index];
      switch (step.kind) {
        case Step::kLock:
          EXPECT_EQ(step.expected, object.Lock(0));
          break;
        case Step::kUnlock:
          object.Unlock();
          break;
        case Step::kReset:
          dynamic_cast<CvoEvent&>(object).Reset();
          break;
      }
    }
  }
}

// A manual-reset event between the test and its threads.
class Signal {
public:
  Signal() : handle_(CreateEventA(nullptr, TRUE, FALSE, nullptr)) {}
  ~Signal() { CloseHandle(handle_); }
  void Set() { SetEvent(handle_); }
  bool Wait(DWORD ms = 5000) { return WaitForSingleObject(handle_, ms) == WAIT_OBJECT_0; }

private:
  HANDLE handle_;
};

TEST(SyncObjects, MutexHeldByAnotherThreadIsRefusedUntilUnlocked) {
  CvoMutex mutex(nullptr, false);
  Signal locked, release;
  std::thread owner([&] {
    EXPECT_TRUE(mutex.Lock(INFINITE));
    locked.Set();
    release.Wait();
    mutex.Unlock();
  });
  ASSERT_TRUE(locked.Wait());
  EXPECT_FALSE(mutex.Lock(0));
  release.Set();
  owner.join();
  EXPECT_TRUE(mutex.Lock(0));
  mutex.Unlock();
}

TEST(SyncObjects, CriticalSectionLockWaitsForEntryWhateverTheTimeout) {
  CvoCS section;
  Signal locked;
  ULONGLONG unlockedAt = 0;
  // Taken by the holder: this thread may be scheduled late after the signal,
  // which would shorten a wait measured from here.
  ULONGLONG start = 0;
  std::thread holder([&] {
    section.Lock(INFINITE);
    start = GetTickCount64();
    locked.Set();
    Sleep(300);  // the hold under test
    unlockedAt = GetTickCount64();
    section.Unlock();
  });
  ASSERT_TRUE(locked.Wait());
  EXPECT_TRUE(section.Lock(0));
  const ULONGLONG entered = GetTickCount64();
  section.Unlock();
  holder.join();
  EXPECT_NE(0u, unlockedAt);
  EXPECT_LE(unlockedAt, entered);
  EXPECT_GE(entered - start, 250u);
}

class ScriptedLock : public CvoSyncObject {
public:
  explicit ScriptedLock(bool result) : result_(result) {}
  bool Lock(DWORD timeout) override {
    ++locks;
    lastTimeout = timeout;
    return result_;
  }
  void Unlock() override { ++unlocks; }
  int locks = 0;
  int unlocks = 0;
  DWORD lastTimeout = 0;

private:
  bool result_;
};

TEST(SyncObjects, ScopedLockUnlocksOnlyWhatItLocked) {
  for (bool result : {false, true}) {
    SCOPED_TRACE(result ? "Lock true" : "Lock false");
    ScriptedLock object(result);
    {
      CvoScopedLock lock(&object, 1234);
      EXPECT_EQ(1, object.locks);
      EXPECT_EQ(1234u, object.lastTimeout);
      EXPECT_EQ(0, object.unlocks);
    }
    EXPECT_EQ(result ? 1 : 0, object.unlocks);
  }
}

// The abandonment is reported once, to the thread that found it; the mutex
// is not left owned by it.
TEST(SyncObjects, AbandonedMutexIsReportedOnceAndReleased) {
  for (bool messageWait : {false, true}) {
    SCOPED_TRACE(messageWait ? "message wait" : "plain wait");
    CvoMutex mutex(nullptr, false);
    mutex.SetMessageWait(messageWait);
    std::thread([&] { EXPECT_TRUE(mutex.Lock(0)); }).join();

    EXPECT_FALSE(mutex.Lock(0));
    bool third = false;
    std::thread([&] {
      third = mutex.Lock(0);
      if (third) mutex.Unlock();
    }).join();
    EXPECT_TRUE(third);
  }
}

}  // namespace
