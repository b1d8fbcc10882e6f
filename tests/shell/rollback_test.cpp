// The rollback of shared values around a command: put back when the command
// fails or ends without committing, kept once it commits.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "shell/rollback.h"

namespace rollback_test {

struct Values {
    int number = 12;
    std::string base = "n0000012";
};

enum class End { Commits, Throws, ReturnsEarly };

void command(Values& v, End end) {
    shell::Rollback kept(v.number, v.base);
    v.number = 42;
    v.base = "n0000042";
    if (end == End::Throws) throw std::runtime_error("file error");
    if (end == End::ReturnsEarly) return;
    kept.commit();
}

TEST(Rollback, ValuesAreKeptOnlyWhenTheCommandCommits) {
    struct Case {
        End end;
        int number;
        const char* base;
    };
    for (const Case c : {Case{End::Commits, 42, "n0000042"}, Case{End::Throws, 12, "n0000012"},
                         Case{End::ReturnsEarly, 12, "n0000012"}}) {
        Values v;
        try {
            command(v, c.end);
        } catch (const std::runtime_error&) {
            EXPECT_EQ(c.end, End::Throws);
        }
        EXPECT_EQ(v.number, c.number) << static_cast<int>(c.end);
        EXPECT_EQ(v.base, c.base) << static_cast<int>(c.end);
    }
}

}  // namespace
