// Test helpers that run a check in a child process, and as an ordinary user
// where the tests run as root (who reads and writes through any permission
// bits).
#pragma once

#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#include <functional>
#include <fcntl.h>
#include <grp.h>
#include <poll.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

namespace test_env {

inline constexpr uid_t kNobody = 65534;

// Runs check in a child process (for limits and rights that must not reach
// the test itself); the child's answer is the result.
inline bool InChild(const std::function<bool()>& check)
{
    std::fflush(nullptr);
    const pid_t pid = ::fork();
    if (pid == 0) {
        const bool ok = check();
        std::fflush(nullptr);
        ::_exit(ok ? 0 : 1);
    }
    int status = 0;
    if (pid < 0 || ::waitpid(pid, &status, 0) != pid)
        return false;
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// Runs check as an ordinary user: right here when the tests run as one, else
// in a child process as nobody (no other groups), whose answer is the result.
inline bool AsOrdinaryUser(const std::function<bool()>& check)
{
    if (::geteuid() != 0)
        return check();
    return InChild(
        [&] { return ::setgroups(0, nullptr) == 0 && ::setgid(kNobody) == 0 && ::setuid(kNobody) == 0 && check(); });
}

// The failed checks of the running test so far.
inline int FailedChecks()
{
    const ::testing::TestResult* result = ::testing::UnitTest::GetInstance()->current_test_info()->result();
    int failed = 0;
    for (int i = 0; i < result->total_part_count(); ++i)
        failed += result->GetTestPartResult(i).failed() ? 1 : 0;
    return failed;
}

// Runs the test's checks in `checks` as an ordinary user (see AsOrdinaryUser):
// true when none of them failed. Those that fail in a child process are told
// on its output; use it as EXPECT_TRUE(ChecksHoldAsOrdinaryUser(...)).
inline bool ChecksHoldAsOrdinaryUser(const std::function<void()>& checks)
{
    return AsOrdinaryUser([&] {
        const int before = FailedChecks();
        checks();
        return FailedChecks() == before;
    });
}

// A process that only waits until it is ended: the owner of a lock, say.
// With start, the process first runs it (a name to take, a line to hold)
// and tells its answer: ready is that answer, false when none came within
// 10 seconds.
struct Sleeper {
    explicit Sleeper(const std::function<bool()>& start = {})
    {
        int told[2];
        if (::pipe2(told, O_CLOEXEC) != 0)
            return;
        std::fflush(nullptr);
        pid = ::fork();
        if (pid == 0) {
            const char answer = !start || start() ? 1 : 0;
            if (::write(told[1], &answer, 1) != 1)
                ::_exit(1);
            for (;;)
                ::pause();
        }
        ::close(told[1]);
        char answer = 0;
        pollfd p{told[0], POLLIN, 0};
        ready = pid > 0 && ::poll(&p, 1, 10000) == 1 && ::read(told[0], &answer, 1) == 1 && answer == 1;
        ::close(told[0]);
    }
    ~Sleeper() { End(); }
    Sleeper(const Sleeper&) = delete;
    Sleeper& operator=(const Sleeper&) = delete;
    void End()
    {
        if (pid > 0) {
            ::kill(pid, SIGKILL);
            ::waitpid(pid, nullptr, 0);
        }
        pid = -1;
    }
    pid_t pid = -1;
    bool ready = false;
};

}  // namespace test_env
