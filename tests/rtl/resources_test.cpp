// Finding the blobs compiled into the executable.
#include <gtest/gtest.h>

#include <string_view>
#include <vector>

#include "rtl/resources.h"

namespace {

// tests/rtl/fixtures/sample-blob.bin: odd in length, with zero bytes inside and at the start.
const std::vector<unsigned char> SampleBlob = {0x00, 0xFF, 'k', '\r', '\n', 0x00, 0x7F};

TEST(FindResource, GivesTheCarriedBytesExactly) {
    const auto found = rtl::FindResource("sample-blob.bin");
    ASSERT_TRUE(found);
    EXPECT_EQ(std::vector<unsigned char>(found->begin(), found->end()), SampleBlob);
}

TEST(FindResource, FindsNothingUnderAnUnknownName) {
    for (const std::string_view name : {"", "sample-blob", "sample-blob.bin.bak", "other.bin"})
        EXPECT_FALSE(rtl::FindResource(name)) << '"' << name << '"';
}

#ifdef _WIN32
// Windows resource names are case-blind; a description may name its picture in any case.
TEST(FindResource, IgnoresCaseAsWindowsDoes) {
    for (const std::string_view name : {"SAMPLE-BLOB.BIN", "Sample-Blob.Bin"}) {
        const auto found = rtl::FindResource(name);
        ASSERT_TRUE(found) << name;
        EXPECT_EQ(found->size(), SampleBlob.size()) << name;
    }
}
#endif

}  // namespace
