/*
 * Exercises a scanner that looks at the operand of co_yield and co_await in C++ source text and
 * reports lambdas, braced initialisers and conditional operators. A parameterised test feeds it
 * short snippets and compares the reason given, while two plain tests pin down line numbers, the
 * reported expression text and the blanking of comments and literals.
 */
#include "tools/coyield_check/CoYieldScanner.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct ScanCase {
    const char* source;
    const char* reason;  // expected reason of the single finding, nullptr when the source is clean
};

class CoYieldScannerTest : public ::testing::TestWithParam<ScanCase> {};

TEST_P(CoYieldScannerTest, ReportsOnlyTheForbiddenForms) {
    const ScanCase& scanCase = GetParam();
    const std::vector<coyield_check::Finding> findings = coyield_check::ScanSource(scanCase.source);
    if (scanCase.reason == nullptr) {
        // The message is evaluated only when the check fails, that is when findings is not empty,
        // so front() has an element to read.
        EXPECT_TRUE(findings.empty()) << scanCase.source << " -> " << findings.front().reason;
    } else {
        // ASSERT leaves the test on a wrong count, which keeps front() below from running on an
        // empty vector.
        ASSERT_EQ(findings.size(), 1u) << scanCase.source;
        EXPECT_EQ(findings.front().reason, scanCase.reason) << scanCase.source;
    }
}

// Clean snippets show where an operand ends: at its semicolon, or at the parenthesis that encloses
// the whole co_await. A lambda with a body also contains braces, yet must give one finding, with
// the lambda as its reason.
INSTANTIATE_TEST_SUITE_P(
    Lines, CoYieldScannerTest,
    ::testing::Values(
        // Allowed forms.
        ScanCase{"co_yield engine::WaitForSeconds(seconds);", nullptr},
        ScanCase{"co_yield nullptr;", nullptr},
        ScanCase{"co_yield engine::WaitUntil(this, &Fader::IsReady);", nullptr},
        ScanCase{"co_yield Blink(steps[index]);", nullptr},
        ScanCase{"auto value = co_await task;", nullptr},
        ScanCase{"co_yield Wait(1'000);", nullptr},
        ScanCase{"while (co_await Next()) { total += ready ? 1 : 0; }", nullptr},
        ScanCase{"co_yield Log(\"[] {x} a ? b\");", nullptr},
        ScanCase{"co_yield Log('?');", nullptr},
        ScanCase{"co_yield Log(R\"tag({ [](){} ? })tag\");", nullptr},
        ScanCase{"co_yield Step(); // then [] { } ? ", nullptr},
        ScanCase{"co_yield /* {x} */ Step();", nullptr},
        ScanCase{"my_co_yield({1, 2}); co_yielding ? a : b;", nullptr},
        ScanCase{"co_yield Wait(); auto pick = flag ? a : b; auto list = {1, 2};", nullptr},
        // Lambdas.
        ScanCase{"co_yield engine::WaitUntil([this]() { return _ready; });", "a lambda"},
        ScanCase{"co_yield engine::WaitUntil([&] (int) { return true; });", "a lambda"},
        ScanCase{"co_yield Run([]{ Step(); });", "a lambda"},
        ScanCase{"co_await Post([] mutable { });", "a lambda"},
        ScanCase{"co_yield Wait(\n    [=](float t) { return t > 1.0f; });", "a lambda"},
        // Braced initialisers.
        ScanCase{"co_yield WaitForSeconds{1.0f};", "a braced initialiser"},
        ScanCase{"co_yield {};", "a braced initialiser"},
        ScanCase{"co_await Send(Message{id, text});", "a braced initialiser"},
        // Conditional operators.
        ScanCase{"co_yield fast ? Short() : Long();", "a conditional operator"},
        ScanCase{"co_yield engine::WaitForSeconds(paused ? 0.0f : delay);", "a conditional operator"},
        ScanCase{"auto x = co_await (ready ? a : b);", "a conditional operator"}));

TEST(CoYieldScanner, ReportsTheKeywordLineOfEachFinding) {
    const std::string source =
        "Routine Run() {\n"
        "    /* a comment\n"
        "       spanning lines */\n"
        "    co_yield nullptr;\n"
        "    co_yield Wait(\n"
        "        flag ? 1 : 2);\n"
        "    const char* text = \"line\\\n"
        "continued\";\n"
        "    co_await Send(Packet{});\n"
        "}\n";
    const std::vector<coyield_check::Finding> findings = coyield_check::ScanSource(source);
    ASSERT_EQ(findings.size(), 2u);
    EXPECT_EQ(findings[0].line, 5);
    EXPECT_EQ(findings[0].keyword, "co_yield");
    // The line break and indentation inside the call collapse to one space, and the closing
    // semicolon is left out.
    EXPECT_EQ(findings[0].expression, "co_yield Wait( flag ? 1 : 2)");
    EXPECT_EQ(findings[1].line, 9);
    EXPECT_EQ(findings[1].keyword, "co_await");
}

TEST(CoYieldScanner, BlanksLiteralsAndCommentsButKeepsLines) {
    const std::string source = "a = \"x;{\"; // co_yield {}\nb = 'y'; /* ?\n */ c = u8\"?\";";
    const std::string stripped = coyield_check::StripCommentsAndLiterals(source);
    // Equal length means each blanked character leaves one space, so positions in the stripped
    // text match the source.
    EXPECT_EQ(stripped.size(), source.size());
    // Quotes and the u8 prefix survive while literal contents go blank; the 15 spaces are the one
    // before the line comment plus its 14 characters.
    EXPECT_EQ(stripped, "a = \"   \";" + std::string(15, ' ') + "\nb = ' ';     \n    c = u8\" \";");
}

} // namespace
