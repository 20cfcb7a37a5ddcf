/*
 * Runs the include checker over small source texts and compares what it reports with a table of
 * expectations. A case passes a path and a source string straight to CheckSource, so the path
 * alone decides which folder the text counts as being in. Includes that stay level or go down must
 * give no finding. Includes that go up, reach engine internals from outside or involve an unknown
 * folder must give exactly one, with its line and wording.
 */
#include "tools/floor_check/FloorRules.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct FloorCase {
    const char* path;
    const char* source;
    std::size_t line;     // line of the single finding, 0 when the source is clean
    const char* message;  // the finding's text, when there is one
};

class FloorRulesTest : public ::testing::TestWithParam<FloorCase> {};

TEST_P(FloorRulesTest, FlagsOnlyUpwardAndInternalIncludes) {
    const FloorCase& c = GetParam();
    const std::vector<floor_check::Finding> findings = floor_check::CheckSource(c.path, c.source);
    if (c.line == 0) {
        // The streamed text is evaluated only when the check fails, so front() is not called on an
        // empty vector.
        EXPECT_TRUE(findings.empty()) << c.path << ": " << findings.front().message;
    } else {
        // ASSERT rather than EXPECT: the next two checks call front(), which needs an element.
        ASSERT_EQ(findings.size(), 1u) << c.path;
        EXPECT_EQ(findings.front().line, c.line);
        EXPECT_EQ(findings.front().message, c.message);
    }
}

// Line numbers count from 1 and include blank lines: the Random.cpp case has an include, an empty
// line, then the offending include, hence 3. The last case is reported for its own folder,
// although it includes nothing but a standard header.
INSTANTIATE_TEST_SUITE_P(
    Includes, FloorRulesTest,
    ::testing::Values(
        // Down a floor, on the same floor, within a module, and outside headers: fine.
        FloorCase{"engine/ui/Image.cpp", "#include \"engine/core/Transform.h\"\n#include <vector>\n", 0, ""},
        FloorCase{"engine/audio/AudioClip.cpp", "#include \"engine/assets/Resources.h\"\n", 0, ""},
        FloorCase{"engine/core/Object.h", "#include \"engine/core/detail/ObjectTable.h\"\n", 0, ""},
        FloorCase{"engine/ui/events/EventSystem.cpp", "  #  include \"engine/ui/Canvas.h\"\n", 0, ""},
        FloorCase{"framework/Main.cpp", "#include \"engine/tween/Tween.h\"\n", 0, ""},
        FloorCase{"engine/testing/Probe.cpp", "#include \"engine/core/detail/Lifecycle.h\"\n", 0, ""},
        // Up a floor.
        FloorCase{"engine/math/Random.cpp", "#include <cmath>\n\n#include \"engine/core/RuntimeReset.h\"\n", 3,
                  "engine/math includes engine/core/RuntimeReset.h, a higher floor"},
        FloorCase{"engine/render/Animation.cpp", "#include \"engine/ui/Graphic.h\"\n", 1,
                  "engine/render includes engine/ui/Graphic.h, a higher floor"},
        FloorCase{"engine/base/Console.cpp", "#include \"engine/math/Mathf.h\"\n", 1,
                  "engine/base includes engine/math/Mathf.h, a higher floor"},
        // Internals reached from outside the engine.
        FloorCase{"framework/services/pooling/PoolManager.h", "#include \"engine/core/detail/ObjectTable.h\"\n", 1,
                  "includes the engine internal engine/core/detail/ObjectTable.h"},
        // A folder the table does not know.
        FloorCase{"engine/core/X.cpp", "#include \"engine/gizmos/Gizmo.h\"\n", 1,
                  "includes engine/gizmos/Gizmo.h from a folder with no floor"},
        FloorCase{"engine/gizmos/Gizmo.cpp", "#include <vector>\n", 1, "engine/gizmos has no floor in the table"}));

} // namespace
