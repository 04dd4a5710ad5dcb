#include <QCoreApplication>

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <iterator>
#include <thread>

namespace {

long threadCount()
{
    return long(std::distance(std::filesystem::directory_iterator("/proc/self/task"),
                              std::filesystem::directory_iterator()));
}

// A QThread, such as the one of each QNetworkAccessManager that runs its TLS, has not ended when wait()
// returns: it goes on to free its OpenSSL state. Returning from main() meanwhile runs OpenSSL's clean-up
// at exit under it, which now and then crashed a test process after its tests had passed. So main()
// returns once the other threads are gone, or after a second, which no thread's end takes.
void waitForTheOtherThreadsToEnd()
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(1);
    while (threadCount() > 1 && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

}  // namespace

int main(int argc, char** argv)
{
    int result = 0;
    {
        QCoreApplication app(argc, argv);
        ::testing::InitGoogleTest(&argc, argv);
        result = RUN_ALL_TESTS();
    }
    waitForTheOtherThreadsToEnd();
    return result;
}
