// The layering check (tests/check-layering.sh) on small source trees: an
// include that points up the engine's module order fails it, naming the file
// and the include; includes down the order and within a module pass.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "tests/unit/platform/PlatformTestSupport.h"

namespace fs = std::filesystem;

namespace {

// Writes a small source tree into a temporary folder, runs the shell script on it and compares the
// exit code and the printed text with what the case expects. The table at the end supplies the
// trees, and GoogleTest runs the one test body once for each entry. Run leaves the script's output
// in m_Output, so it must be called before that text is examined.
struct SourceFile {
    std::string path;
    std::string text;
};

struct Case {
    const char* name;
    std::vector<SourceFile> files;
    bool passes;
    std::string message;  // what the check prints; "" when it passes
};

// GoogleTest finds this by argument lookup and prints the case's name in its reports instead of
// the raw bytes of the struct.
void PrintTo(const Case& c, std::ostream* out) { *out << c.name; }

class LayeringCheckTest : public testing::TestWithParam<Case> {
protected:
    // Runs the check on the tree; returns its exit code and keeps what it printed.
    int Run() {
        const fs::path script = fs::path(LUMT_TEST_DATA_DIR).parent_path() / "check-layering.sh";
        // The log has a folder of its own, so the check never meets its own output in the tree.
        const fs::path log = m_Log.Path() / "log.txt";
        const std::string command =
            "bash '" + script.string() + "' '" + m_Tree.Path().string() + "' > '" + log.string() + "' 2>&1";
        const int status = std::system(command.c_str());
        m_Output = platform_test::ReadText(log);
        // std::system returns a wait status, not an exit code. A shell that did not exit normally
        // gives -1, which counts as not passing.
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    platform_test::TempDir m_Tree;
    platform_test::TempDir m_Log;
    std::string m_Output;
};

TEST_P(LayeringCheckTest, GivenTreeWhenCheckedThenOnlyUpwardIncludesFail) {
    const Case& c = GetParam();
    for (const SourceFile& f : c.files) platform_test::WriteText(m_Tree.Path() / f.path, f.text);
    EXPECT_EQ(Run() == 0, c.passes) << m_Output;
    // A script that could not start would also give a nonzero code, so failing cases must show the
    // right message too.
    if (!c.message.empty()) {
        EXPECT_NE(m_Output.find(c.message), std::string::npos) << m_Output;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Engine, LayeringCheckTest,
    testing::Values(
        Case{"DownAndWithinAModule",
             {{"engine/core/Log.h", "#pragma once\n"},
              {"engine/ui/Text.h", "#pragma once\n"},
              {"engine/ui/Text.cpp", "#include \"engine/ui/Text.h\"\n\n#include \"engine/core/Log.h\"\n"}},
             true,
             ""},
        Case{"CoreIncludesUi",
             {{"engine/core/Clock.h", "#pragma once\n#include \"engine/core/Log.h\"\n#include \"engine/ui/Text.h\"\n"},
              {"engine/ui/Text.h", "#pragma once\n"}},
             false,
             "engine/core/Clock.h:3: includes engine/ui/Text.h from a higher layer"},
        Case{"SceneIncludesContent",
             {{"engine/scene/Component.cpp", "  #  include \"engine/content/ComponentRegistry.h\"\n"}},
             false,
             "engine/scene/Component.cpp:1: includes engine/content/ComponentRegistry.h from a higher layer"},
        Case{"SdlIncludesHeadless",
             {{"engine/sdl/SdlAudioDevice.cpp", "#include \"engine/headless/HeadlessBackend.h\"\n"}},
             false,
             "engine/sdl/SdlAudioDevice.cpp:1: includes engine/headless/HeadlessBackend.h"},
        Case{"ModuleWithoutALayer",
             {{"engine/tools/Thing.h", "#pragma once\n"}},
             false,
             "engine/tools is in no layer"},
        Case{"CodeBesideTheModules",
             {{"engine/Everything.cpp", "#include \"engine/core/Log.h\"\n"}},
             false,
             "engine/Everything.cpp"}),
    [](const testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

}  // namespace
