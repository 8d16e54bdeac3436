#include "core/CloudSaveData.h"

#include <gtest/gtest.h>

#include <string>

// A cloud record comes from another device: one that nests deeper than any record is refused before
// a document is built, whether the nesting is in a skipped value or around the record.
TEST(CloudSaveDataTest, DeeplyNestedRecordsAreRefusedAsInvalid) {
    const std::string deep = std::string(5000, '[') + std::string(5000, ']');
    for (const std::string& bytes : {"{\"Data\": {\"a\": 1, \"f\": " + deep + "}}", deep}) {
        CloudSaveData out;
        std::string error;
        EXPECT_EQ(CloudSaveData::Parse(bytes, out, error), CloudSaveData::ParseResult::Invalid);
        EXPECT_NE(error.find("nesting of"), std::string::npos) << error;
        EXPECT_TRUE(out.Data.empty());
    }
}
