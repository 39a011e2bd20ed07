// Runs the content generator the build made on small manifests and checks
// what it writes: file formats, determinism, the build record and errors.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// The build puts unit_tests in <build>/tests and artgen in <build>/tools/artgen.
fs::path artgenBinary() { return fs::read_symlink("/proc/self/exe").parent_path().parent_path() / "tools/artgen/artgen"; }

// A file that cannot be opened reads as an empty string, so the tests assert a minimum size before
// they index into the bytes.
std::string readAll(const fs::path& file) {
    std::ifstream stream(file, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(stream)), std::istreambuf_iterator<char>());
}

// PNG stores its integers with the most significant byte first. The inner cast to uint8_t keeps a
// byte of 0x80 or more from being sign-extended where char is signed. Bytes at to at + 3 must
// exist.
uint32_t bigEndian32(const std::string& bytes, size_t at) {
    return (static_cast<uint32_t>(static_cast<uint8_t>(bytes[at])) << 24) |
           (static_cast<uint32_t>(static_cast<uint8_t>(bytes[at + 1])) << 16) |
           (static_cast<uint32_t>(static_cast<uint8_t>(bytes[at + 2])) << 8) |
           static_cast<uint32_t>(static_cast<uint8_t>(bytes[at + 3]));
}

// Goes from the last byte down to the first, so the byte at the highest offset ends up most
// significant: 22 56 00 00 (hex) becomes 0x5622, which is 22050. At most four bytes fit the
// result.
uint32_t littleEndian(const std::string& bytes, size_t at, int count) {
    uint32_t value = 0;
    for (int i = count - 1; i >= 0; --i) value = (value << 8) | static_cast<uint8_t>(bytes[at + static_cast<size_t>(i)]);
    return value;
}

// Four entries that make five files, because the flame has two frames. White gives no size, and
// the first test expects it to come out as 4x4.
const char* kTinyAssets = R"([
    {"path": "UI/Common/White", "kind": "solid"},
    {"path": "Anim/Flame", "kind": "flame", "size": [32, 32], "frames": 2},
    {"path": "UI/Icon/dan", "kind": "icon", "shape": "pill", "size": [48, 48]},
    {"path": "ResAudio/click", "kind": "blip", "duration": 0.05}
])";

class ArtgenTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id and the test name keep tests that run side by side in separate folders.
        m_dir = fs::temp_directory_path() /
                ("artgen-test-" + std::to_string(::getpid()) + "-" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Clears what an earlier process with the same id may have left, so no old build record
        // can affect the run.
        fs::remove_all(m_dir);
        fs::create_directories(m_dir);
        // A fatal failure here makes the test framework skip the test body, so a missing tool
        // gives this message and not a string of later failures.
        ASSERT_TRUE(fs::exists(artgenBinary())) << "artgen is built with the tests: " << artgenBinary();
    }
    void TearDown() override { fs::remove_all(m_dir); }

    // Takes the text of a whole JSON array. The unnamed stream closes at the end of the statement,
    // so the manifest is on disk before run starts the tool, and a second call replaces the first
    // text.
    void writeManifest(const std::string& assets) {
        std::ofstream(m_dir / "manifest.json") << "{\"assets\": " << assets << "}";
    }

    // Runs artgen into out; returns its exit code and keeps what it printed.
    int run(const std::string& out) {
        // The quotes keep a path with spaces in one argument. The error stream is redirected after
        // the output, so both end up in log.txt, which is replaced on each run.
        const std::string command = "'" + artgenBinary().string() + "' --manifest '" + (m_dir / "manifest.json").string() +
                                    "' --out '" + (m_dir / out).string() + "' > '" + (m_dir / "log.txt").string() +
                                    "' 2>&1";
        const int status = std::system(command.c_str());
        m_log = readAll(m_dir / "log.txt");
        // std::system returns a wait status that has to be unpacked. A tool ended by a signal
        // gives -1, which matches neither the 0 nor the 1 that the tests expect.
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    fs::path m_dir;
    std::string m_log;
};

TEST_F(ArtgenTest, GivenTinyManifestWhenGeneratedThenPicturesAreRgbaPngsAndSoundIsMonoPcmWav) {
    writeManifest(kTinyAssets);
    ASSERT_EQ(run("out"), 0) << m_log;

    struct Expected {
        const char* file;
        uint32_t width;
        uint32_t height;
    };
    for (const Expected& e : {Expected{"UI/Common/White.png", 4, 4}, Expected{"Anim/Flame_0.png", 32, 32},
                              Expected{"Anim/Flame_1.png", 32, 32}, Expected{"UI/Icon/dan.png", 48, 48}}) {
        const std::string png = readAll(m_dir / "out" / e.file);
        // The signature takes 8 bytes and the IHDR chunk 25 (length 4, type 4, data 13, checksum
        // 4), which makes 33, so every offset read below is inside the file.
        ASSERT_GT(png.size(), 33u) << e.file;
        EXPECT_EQ(png.substr(0, 8), std::string("\x89PNG\r\n\x1a\n", 8)) << e.file;
        // The IHDR data starts at byte 16, after the signature, the chunk length and the chunk
        // type. Width comes first, then height.
        EXPECT_EQ(bigEndian32(png, 16), e.width) << e.file;
        EXPECT_EQ(bigEndian32(png, 20), e.height) << e.file;
        EXPECT_EQ(static_cast<int>(png[24]), 8) << e.file;  // bits per channel
        EXPECT_EQ(static_cast<int>(png[25]), 6) << e.file;  // RGBA
    }
    const std::string wav = readAll(m_dir / "out/ResAudio/click.wav");
    ASSERT_GT(wav.size(), 44u);
    EXPECT_EQ(wav.substr(0, 4), "RIFF");
    EXPECT_EQ(wav.substr(8, 8), "WAVEfmt ");
    EXPECT_EQ(littleEndian(wav, 20, 2), 1u);      // PCM
    EXPECT_EQ(littleEndian(wav, 22, 2), 1u);      // mono
    EXPECT_EQ(littleEndian(wav, 24, 4), 22050u);  // Hz
    EXPECT_EQ(littleEndian(wav, 34, 2), 16u);     // bits
    // The data chunk's length must equal all that follows the 44 header bytes, so nothing may come
    // after the samples.
    EXPECT_EQ(littleEndian(wav, 40, 4), wav.size() - 44);
}

TEST_F(ArtgenTest, GivenSameManifestWhenGeneratedIntoTwoFoldersThenEveryFileIsByteIdentical) {
    writeManifest(kTinyAssets);
    // Separate output folders give each run an empty record, so the second run really makes its
    // files again.
    ASSERT_EQ(run("a"), 0) << m_log;
    ASSERT_EQ(run("b"), 0) << m_log;
    // Counting the files keeps a walk that finds nothing from passing.
    int compared = 0;
    for (const auto& item : fs::recursive_directory_iterator(m_dir / "a")) {
        if (!item.is_regular_file()) continue;
        const fs::path relative = fs::relative(item.path(), m_dir / "a");
        EXPECT_EQ(readAll(item.path()), readAll(m_dir / "b" / relative)) << relative;
        ++compared;
    }
    EXPECT_EQ(compared, 6);  // five pictures and sounds, and the build record
}

TEST_F(ArtgenTest, GivenUnchangedManifestWhenRunAgainThenNothingIsRemade) {
    writeManifest(kTinyAssets);
    ASSERT_EQ(run("out"), 0) << m_log;
    ASSERT_EQ(run("out"), 0) << m_log;
    // m_log holds only the second run's output. The tool counts manifest entries here, not files:
    // 4 entries, though they make 5 files.
    EXPECT_NE(m_log.find("0 generated, 4 up to date"), std::string::npos) << m_log;
}

TEST_F(ArtgenTest, GivenEntryDroppedOrShortenedWhenRunAgainThenItsOldFilesAreRemoved) {
    writeManifest(kTinyAssets);
    ASSERT_EQ(run("out"), 0) << m_log;
    // This manifest drops three entries and cuts the flame from two frames to one, so it covers
    // both a path that is gone and a path that now owns fewer files.
    writeManifest(R"([{"path": "Anim/Flame", "kind": "flame", "size": [32, 32], "frames": 1}])");
    ASSERT_EQ(run("out"), 0) << m_log;
    EXPECT_TRUE(fs::exists(m_dir / "out/Anim/Flame_0.png"));
    EXPECT_FALSE(fs::exists(m_dir / "out/Anim/Flame_1.png"));
    EXPECT_FALSE(fs::exists(m_dir / "out/UI/Common/White.png"));
    EXPECT_FALSE(fs::exists(m_dir / "out/ResAudio/click.wav"));
}

TEST_F(ArtgenTest, GivenFaultyEntryWhenRunThenItIsReportedAndTheOthersAreStillWritten) {
    struct Case {
        const char* entry;
        const char* message;
    };
    const Case cases[] = {
        {R"({"path": "Bad/a", "kind": "solid", "colour": "#ffffff"})", "Bad/a: unknown key 'colour'"},
        {R"({"path": "Bad/a", "kind": "solid", "color": "jadee"})", "not 'jadee'"},
        {R"({"path": "Bad/a", "kind": "sparkle"})", "'kind': expected one of"},
        {R"({"path": "../a", "kind": "solid"})", "'../a' must be relative"},
        {R"({"path": "Good/one", "kind": "solid"})", "Good/one: the path is listed twice"},
        {R"({"path": "Bad/a", "kind": "ring", "thickness": -1})", "'thickness': expected a number in 1..2048"},
        {R"({"path": "Bad/a", "kind": "button", "label": "好", "labelFont": "none"})", "unknown font 'none'"},
    };
    for (const Case& c : cases) {
        // The valid entry comes first in every manifest. In the case that lists Good/one twice,
        // the picture of that path must still be there.
        writeManifest(std::string(R"([{"path": "Good/one", "kind": "solid"}, )") + c.entry + "]");
        EXPECT_EQ(run("out"), 1) << c.entry;
        EXPECT_NE(m_log.find(c.message), std::string::npos) << c.entry << "\n" << m_log;
        EXPECT_TRUE(fs::exists(m_dir / "out/Good/one.png")) << c.entry;
        EXPECT_FALSE(fs::exists(m_dir / "out/Bad/a.png")) << c.entry;
    }
}

TEST_F(ArtgenTest, GivenUnreadableManifestWhenRunThenItFailsWithAClearMessage) {
    // Written directly because writeManifest would close the object, and the text has to break
    // off.
    std::ofstream(m_dir / "manifest.json") << "{\"assets\": [";
    EXPECT_EQ(run("out"), 1);
    EXPECT_NE(m_log.find("is not valid JSON"), std::string::npos) << m_log;
}

}  // namespace
