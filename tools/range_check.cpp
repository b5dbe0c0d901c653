// Checks the program's answer for every whole number of kilograms a user can type: Button1Click
// computes A - 0.25 * A in doubles and shows FloatToStr of it, which under a decimal comma must be
// exactly 3A/4: the integer part, then nothing, ",25", ",5" or ",75".
//
//   range_check [STRIDE]   checks INT32_MIN, INT32_MIN + STRIDE, ... and INT32_MAX (default: all)
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "rtl/sysutils.h"

namespace {

constexpr std::int64_t First = std::numeric_limits<std::int32_t>::min();
constexpr std::int64_t Last = std::numeric_limits<std::int32_t>::max();

// 3A/4 in decimal, from integers alone.
std::string Expected(std::int32_t a) {
    const std::int64_t triple = 3 * std::int64_t{a};
    const std::uint64_t magnitude = static_cast<std::uint64_t>(triple < 0 ? -triple : triple);
    static const char* const quarters[] = {"", ",25", ",5", ",75"};
    std::string text = triple < 0 ? "-" : "";
    text += std::to_string(magnitude / 4);
    text += quarters[magnitude % 4];
    return text;
}

// The same arithmetic as TForm1::Button1Click.
std::string Shown(std::int32_t a) {
    const double A = a;
    const double B = 0.25;
    const double V = A - B * A;
    return rtl::FloatToStr(V, rtl::TFormatSettings{','});
}

}  // namespace

int main(int argc, char** argv) {
    const std::int64_t stride = argc > 1 ? std::atoll(argv[1]) : 1;
    if (stride < 1) {
        std::fprintf(stderr, "usage: range_check [STRIDE >= 1]\n");
        return 2;
    }
    const std::int64_t steps = (Last - First) / stride + 1;  // values First + k * stride
    const unsigned threads = std::max(1u, std::thread::hardware_concurrency());
    std::atomic<std::int64_t> checked{0};
    std::atomic<std::int64_t> failures{0};
    std::mutex report;

    auto check = [&](std::int64_t value) {
        const auto a = static_cast<std::int32_t>(value);
        const std::string shown = Shown(a);
        const std::string expected = Expected(a);
        if (shown == expected) return true;
        if (failures.fetch_add(1) < 20) {
            const std::lock_guard lock(report);
            std::printf("A = %d: shows \"%s\", expected \"%s\"\n", a, shown.c_str(), expected.c_str());
        }
        return false;
    };

    const auto start = std::chrono::steady_clock::now();
    std::vector<std::thread> workers;
    for (unsigned t = 0; t < threads; ++t)
        workers.emplace_back([&, t] {
            std::int64_t count = 0;
            for (std::int64_t k = steps * t / threads; k < steps * (t + 1) / threads; ++k, ++count)
                check(First + k * stride);
            checked += count;
        });
    for (std::thread& worker : workers) worker.join();
    // The top of the range, whatever the stride.
    if (First + (steps - 1) * stride != Last) {
        check(Last);
        ++checked;
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::printf("range_check: stride %lld, %lld values checked, %lld failures, %.1f s\n",
                static_cast<long long>(stride), static_cast<long long>(checked.load()),
                static_cast<long long>(failures.load()), seconds);
    return failures == 0 ? 0 : 1;
}
