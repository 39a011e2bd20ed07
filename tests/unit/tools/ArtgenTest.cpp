// Runs the content generator the build made on small manifests and checks
// what it writes: file formats, determinism, the build record and errors.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace fs = std::filesystem;

namespace {

// The build puts unit_tests in <build>/tests and artgen in <build>/tools/artgen.
fs::path artgenBinary() { return fs::read_symlink("/proc/self/exe").parent_path().parent_path() / "tools/artgen/artgen"; }

// Reads in binary mode through raw stream buffer iterators, so whitespace and zero bytes arrive
// unchanged, which the byte offsets and comparisons below rely on. A file that can't be opened
// gives an empty string instead of an error, so callers check the size or compare with known
// content before indexing.
std::string readAll(const fs::path& file) {
    std::ifstream stream(file, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(stream)), std::istreambuf_iterator<char>());
}

// Takes the four bytes from `at` on, most significant first, the order PNG uses: 00 00 00 20 gives
// 32. Each byte goes through uint8_t first, because a signed char such as 0x89 would otherwise
// widen to 0xFFFFFF89 and flood the higher bytes. There is no bounds check, so `at + 3` must lie
// inside `bytes`.
uint32_t bigEndian32(const std::string& bytes, size_t at) {
    return (static_cast<uint32_t>(static_cast<uint8_t>(bytes[at])) << 24) |
           (static_cast<uint32_t>(static_cast<uint8_t>(bytes[at + 1])) << 16) |
           (static_cast<uint32_t>(static_cast<uint8_t>(bytes[at + 2])) << 8) |
           static_cast<uint32_t>(static_cast<uint8_t>(bytes[at + 3]));
}

// Reads `count` bytes, at most 4, as a number with its least significant byte first, the order WAV
// uses. The loop goes from the last byte down to the first, so each shift makes room for a lower
// byte: 22 56 00 00 passes through 0, 0 and 0x56 to 0x5622, which is 22050.
uint32_t littleEndian(const std::string& bytes, size_t at, int count) {
    uint32_t value = 0;
    for (int i = count - 1; i >= 0; --i) value = (value << 8) | static_cast<uint8_t>(bytes[at + static_cast<size_t>(i)]);
    return value;
}

// A picture as 8-bit RGBA, top row first.
struct Pixels {
    int width = 0;
    int height = 0;
    // Four bytes for each pixel with no padding between rows, so the size is width * height * 4.
    // It stays empty when the picture could not be loaded.
    std::vector<uint8_t> rgba;

    // Points at the red byte of a pixel, with green, blue and alpha at [1], [2] and [3]. In a
    // picture 80 wide, (10, 2) starts at byte (2 * 80 + 10) * 4 = 680. The coordinates are not
    // checked, and the pointer is valid only as long as this Pixels lives and `rgba` is not
    // resized.
    const uint8_t* at(int x, int y) const { return rgba.data() + (static_cast<size_t>(y) * width + x) * 4; }
};

// Loads a picture and brings it into one known layout, whatever format the loader chose. Both
// surfaces are owned by unique_ptrs that free them on each way out.
Pixels readPng(const fs::path& file) {
    const std::unique_ptr<SDL_Surface, void (*)(SDL_Surface*)> loaded(IMG_Load(file.c_str()), SDL_FreeSurface);
    // A missing or undecodable file comes back as a picture of width 0 with no bytes, so a test
    // must check the width or `rgba` before it calls at().
    if (!loaded) return {};
    // SDL names this format by the bits of a packed 32-bit value, so on a little-endian machine
    // the bytes lie in memory as R, G, B, A, the order that at() and the colour spans assume.
    const std::unique_ptr<SDL_Surface, void (*)(SDL_Surface*)> surface(
        SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_ABGR8888, 0), SDL_FreeSurface);
    Pixels pixels{surface->w, surface->h, {}};
    for (int y = 0; y < surface->h; ++y) {
        // Rows in a surface are `pitch` bytes apart, which can be more than w * 4. Copying just w
        // * 4 bytes of each row drops that padding, and at() depends on its absence.
        const auto* row = static_cast<const uint8_t*>(surface->pixels) + y * surface->pitch;
        pixels.rgba.insert(pixels.rgba.end(), row, row + surface->w * 4);
    }
    return pixels;
}

// Four entries that make five files: the flame has two frames, and each other entry gives one
// file. Several tests count on these numbers, so adding an entry or a frame here changes their
// expected totals.
const char* kTinyAssets = R"([
    {"path": "UI/Common/White", "kind": "solid"},
    {"path": "Anim/Flame", "kind": "flame", "size": [32, 32], "frames": 2},
    {"path": "UI/Icon/dan", "kind": "icon", "shape": "pill", "size": [48, 48]},
    {"path": "ResAudio/click", "kind": "blip", "duration": 0.05}
])";

// Gives each test its own scratch folder, which holds the manifest, the log and the output
// folders. A test writes a manifest, calls run() and then inspects the files or `m_log`.
class ArtgenTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id and the test name together keep tests apart even when several processes
        // run them at the same time.
        m_dir = fs::temp_directory_path() /
                ("artgen-test-" + std::to_string(::getpid()) + "-" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Process ids get reused, so a folder of this name may remain from a run that ended before
        // its TearDown. Old output in it would change what the generator finds up to date.
        fs::remove_all(m_dir);
        fs::create_directories(m_dir);
        // A fatal failure in SetUp makes the test framework skip the test body, so a missing
        // binary shows up as this one message and not as a series of failed runs.
        ASSERT_TRUE(fs::exists(artgenBinary())) << "artgen is built with the tests: " << artgenBinary();
    }
    void TearDown() override { fs::remove_all(m_dir); }

    // `assets` is the JSON text of the whole array, brackets included, and is wrapped in an object
    // here. Calling this again replaces the earlier manifest.
    void writeManifest(const std::string& assets) {
        // The stream is a temporary, destroyed at the end of this statement. That flushes and
        // closes the file, so the text is complete on disk before run() starts the other process.
        std::ofstream(m_dir / "manifest.json") << "{\"assets\": " << assets << "}";
    }

    // Runs artgen into out; returns its exit code and keeps what it printed.
    int run(const std::string& out) {
        // The paths stand in single quotes so that a space in them does not split an argument. The
        // error stream is redirected after the output stream, so both end up in the log.
        const std::string command = "'" + artgenBinary().string() + "' --manifest '" + (m_dir / "manifest.json").string() +
                                    "' --out '" + (m_dir / out).string() + "' > '" + (m_dir / "log.txt").string() +
                                    "' 2>&1";
        const int status = std::system(command.c_str());
        // Each run overwrites the log, so `m_log` speaks only of the latest run. Tests that run
        // the generator twice rely on that when they search it.
        m_log = readAll(m_dir / "log.txt");
        // system() returns a wait status, not the exit code itself. If the shell did not exit
        // normally the result is -1, which differs from both the 0 and the 1 that the tests
        // expect.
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
    // The first entry in the manifest names no size, so 4 by 4 is the generator's own default for
    // a solid. The two flame pictures show that frames are numbered from 0.
    for (const Expected& e : {Expected{"UI/Common/White.png", 4, 4}, Expected{"Anim/Flame_0.png", 32, 32},
                              Expected{"Anim/Flame_1.png", 32, 32}, Expected{"UI/Icon/dan.png", 48, 48}}) {
        const std::string png = readAll(m_dir / "out" / e.file);
        // The signature takes 8 bytes and the header chunk 25 (4 length, 4 type, 13 data, 4
        // checksum), 33 together. This must be fatal, because the reads below go as far as byte 25
        // without a check of their own.
        ASSERT_GT(png.size(), 33u) << e.file;
        EXPECT_EQ(png.substr(0, 8), std::string("\x89PNG\r\n\x1a\n", 8)) << e.file;
        // The header data starts at 16, after the 8-byte signature and the chunk's length and type
        // of 4 bytes each. Width and height fill 16 to 23, which puts the bit depth at 24 and the
        // colour type at 25.
        EXPECT_EQ(bigEndian32(png, 16), e.width) << e.file;
        EXPECT_EQ(bigEndian32(png, 20), e.height) << e.file;
        EXPECT_EQ(static_cast<int>(png[24]), 8) << e.file;  // bits per channel
        EXPECT_EQ(static_cast<int>(png[25]), 6) << e.file;  // RGBA
    }
    const std::string wav = readAll(m_dir / "out/ResAudio/click.wav");
    // 44 bytes is the length of the header with its plain format block, and the checks below read
    // as far as byte 43.
    ASSERT_GT(wav.size(), 44u);
    EXPECT_EQ(wav.substr(0, 4), "RIFF");
    // Bytes 4 to 7 hold the RIFF chunk's size and are passed over. The format tag ends in a space,
    // so the compared text is eight characters long.
    EXPECT_EQ(wav.substr(8, 8), "WAVEfmt ");
    EXPECT_EQ(littleEndian(wav, 20, 2), 1u);      // PCM
    EXPECT_EQ(littleEndian(wav, 22, 2), 1u);      // mono
    EXPECT_EQ(littleEndian(wav, 24, 4), 22050u);  // Hz
    EXPECT_EQ(littleEndian(wav, 34, 2), 16u);     // bits
    // The data chunk's size must equal what follows the 44-byte header, so the sound is not cut
    // short and no further chunk comes after the samples.
    EXPECT_EQ(littleEndian(wav, 40, 4), wav.size() - 44);
}

TEST_F(ArtgenTest, GivenSameManifestWhenGeneratedIntoTwoFoldersThenEveryFileIsByteIdentical) {
    writeManifest(kTinyAssets);
    ASSERT_EQ(run("a"), 0) << m_log;
    ASSERT_EQ(run("b"), 0) << m_log;
    int compared = 0;
    // Walks the first folder and looks up each file under the same relative path in the second. A
    // file missing there reads as an empty string, so it differs from any file that has content.
    for (const auto& item : fs::recursive_directory_iterator(m_dir / "a")) {
        if (!item.is_regular_file()) continue;
        const fs::path relative = fs::relative(item.path(), m_dir / "a");
        EXPECT_EQ(readAll(item.path()), readAll(m_dir / "b" / relative)) << relative;
        ++compared;
    }
    // Without the count, an empty folder "a" would pass, since the loop would then compare
    // nothing.
    EXPECT_EQ(compared, 6);  // five pictures and sounds, and the build record
}

// What a pixel must look like: each channel within its span.
struct Span {
    // Both ends are allowed values, so {0, 40} accepts 0 and 40 themselves.
    int low;
    int high;
};
struct Colour {
    // The order matches the bytes of a pixel in memory, which lets the probe loop use one index
    // for both.
    Span r, g, b, a;
};
// Accepts each value a byte can have, for channels that a probe leaves open.
constexpr Span kAny{0, 255};
constexpr Span kFull{216, 255};
// Only alpha is tested, since the colour stored in a nearly transparent pixel is hardly seen. The
// limit of 40 is also the one visibleWidth() uses.
constexpr Colour kClear{kAny, kAny, kAny, {0, 40}};
constexpr Colour kOpaque{kAny, kAny, kAny, kFull};
// The hex colour is 29, 43, 42 in decimal, which lies inside these spans with room for shading.
// Like the other named colours below, it also demands an alpha of at least 216, so the right
// colour fails if it is see-through.
constexpr Colour kInk{{0, 70}, {0, 80}, {0, 80}, kFull};  // #1d2b2a
constexpr Colour kGold{{200, 255}, {160, 225}, {80, 170}, kFull};
constexpr Colour kRed{{170, 255}, {0, 110}, {0, 110}, kFull};
constexpr Colour kParchment{{200, 255}, {180, 240}, {140, 210}, kFull};
constexpr Colour kWhite{{230, 255}, {230, 255}, {230, 255}, kFull};
constexpr Colour kJade{{30, 140}, {130, 220}, {100, 190}, kFull};

// One pixel to look at: x and y count from the top left corner of the picture, and `what` says in
// the failure message which part should lie there.
struct Probe {
    const char* picture;
    int x, y;
    Colour expected;
    const char* what;
};

TEST_F(ArtgenTest, GivenShapesOfTheKindsWhenDrawnThenTheirPixelsShowWhereEachPartLies) {
    writeManifest(R"([
        {"path": "lock", "kind": "mark", "shape": "lock"},
        {"path": "frameSquare", "kind": "frame", "size": [64, 64]},
        {"path": "frameRound", "kind": "frame", "size": [64, 64], "shape": "round"},
        {"path": "glow", "kind": "glow", "size": [64, 64]},
        {"path": "glowRing", "kind": "glow", "size": [64, 64], "ring": 0.55},
        {"path": "stripe", "kind": "panel", "size": [128, 64], "band": "#ff0000", "bandWidth": 16, "bandWash": 20},
        {"path": "header", "kind": "panel", "size": [128, 64], "band": "#ff0000", "bandEdge": "top", "bandWidth": 16},
        {"path": "check", "kind": "button", "size": [64, 64], "radius": 32, "glyph": "check"},
        {"path": "ribbon", "kind": "ribbon", "size": [200, 60]},
        {"path": "strip", "kind": "strip", "size": [200, 40], "color": "#1d2b2acc"},
        {"path": "rounded", "kind": "solid", "size": [32, 32], "radius": 8, "inset": 2},
        {"path": "warn", "kind": "effect", "shape": "warn", "size": [64, 64]},
        {"path": "quake", "kind": "effect", "shape": "quake", "size": [64, 64]},
        {"path": "cast", "kind": "effect", "shape": "cast", "size": [32, 32], "frames": 3}
    ])");
    ASSERT_EQ(run("out"), 0) << m_log;

    // Positions follow from the sizes in the manifest. A ring of 0.55 on a half width of 32 lies
    // 17.6 from the middle, near column 49. The strip's colour 1d2b2acc has alpha 0xcc, or 204,
    // hence the span 196 to 212. An inset of 2 leaves column 1 of the rounded solid empty.
    // Changing a size means moving its probes.
    const Probe probes[] = {
        {"lock", 32, 11, kGold, "top of the shackle"},
        {"lock", 32, 23, kClear, "hole under the shackle"},
        {"lock", 19, 45, kGold, "body"},
        {"lock", 32, 38, kInk, "keyhole"},
        {"lock", 2, 2, kClear, "corner"},
        {"frameSquare", 3, 3, kOpaque, "rounded corner of a square frame"},
        {"frameRound", 3, 3, kClear, "outside a round frame"},
        {"frameRound", 32, 3, kOpaque, "top of a round frame"},
        {"glow", 32, 32, {kAny, kAny, kAny, {200, 255}}, "middle of a glow"},
        {"glowRing", 32, 32, kClear, "clear middle of a ring glow"},
        {"glowRing", 49, 32, {kAny, kAny, kAny, {150, 255}}, "on the ring"},
        {"stripe", 10, 32, kRed, "left stripe"},
        {"stripe", 100, 32, kParchment, "face beyond the wash"},
        {"header", 64, 10, kRed, "header band"},
        {"header", 64, 50, kParchment, "face below the header"},
        {"check", 28, 39, kWhite, "corner of the check"},
        {"check", 16, 20, kJade, "button face beside the check"},
        {"ribbon", 100, 24, kRed, "middle of the band"},
        {"ribbon", 3, 36, kClear, "notch of the left tail"},
        {"ribbon", 2, 2, kClear, "above the tail"},
        {"strip", 100, 20, {{20, 40}, {35, 50}, {35, 50}, {196, 212}}, "middle of the strip"},
        {"strip", 1, 20, kClear, "faded end"},
        {"rounded", 0, 0, kClear, "rounded corner"},
        {"rounded", 1, 16, kClear, "inset edge"},
        {"rounded", 16, 16, kWhite, "inside"},
        {"warn", 32, 32, {{180, 255}, {0, 110}, {0, 110}, {10, 80}}, "see-through middle of a warning"},
        {"warn", 6, 32, kRed, "rim of a warning"},
        {"warn", 1, 1, kClear, "outside a warning"},
        {"quake", 32, 4, {kAny, kAny, kAny, {60, 255}}, "top of a square shock's ring, as far out as a warning's"},
        {"quake", 4, 32, {kAny, kAny, kAny, {60, 255}}, "its left"},
    };
    // Three frames are numbered 0 to 2, so a file with number 3 would be one too many.
    EXPECT_TRUE(fs::exists(m_dir / "out/cast_2.png"));
    EXPECT_FALSE(fs::exists(m_dir / "out/cast_3.png"));
    // An entry of this kind without "frames" gets its plain path as its file name, which is also
    // the name the probes open.
    EXPECT_FALSE(fs::exists(m_dir / "out/warn_0.png"));
    for (const Probe& p : probes) {
        const Pixels pixels = readPng(m_dir / "out" / (std::string(p.picture) + ".png"));
        // Fatal because at() would otherwise point into an empty buffer.
        ASSERT_FALSE(pixels.rgba.empty()) << p.picture;
        const uint8_t* px = pixels.at(p.x, p.y);
        const Span spans[4] = {p.expected.r, p.expected.g, p.expected.b, p.expected.a};
        // The checks are not fatal, so one run lists each wrong channel of each probe, together
        // with the pixel's full colour.
        for (int channel = 0; channel < 4; ++channel)
            EXPECT_TRUE(px[channel] >= spans[channel].low && px[channel] <= spans[channel].high)
                << p.picture << " (" << p.x << ", " << p.y << ") " << p.what << ": rgba " << int(px[0]) << " "
                << int(px[1]) << " " << int(px[2]) << " " << int(px[3]);
    }
}

struct Bounds {
    // With exclusive ends, the width is right - left, and a box that touches the right edge has
    // `right` equal to the picture's width.
    int left, top, right, bottom;  // right and bottom exclusive
    bool empty() const { return right <= left || bottom <= top; }
};

// The rows and columns holding nearly opaque pixels: the figure, not its soft shadow.
Bounds solidBounds(const Pixels& pixels) {
    // The box starts inside out, so the first solid pixel sets all four sides: a lone one at (10,
    // 20) gives {10, 20, 11, 21}. If no pixel has an alpha above 200, the box stays inside out and
    // empty() is true, which is the answer the tests expect for a faded figure.
    Bounds box{pixels.width, pixels.height, 0, 0};
    for (int y = 0; y < pixels.height; ++y)
        for (int x = 0; x < pixels.width; ++x)
            if (pixels.at(x, y)[3] > 200) box = {std::min(box.left, x), std::min(box.top, y), std::max(box.right, x + 1),
                                                  std::max(box.bottom, y + 1)};
    return box;
}

TEST_F(ArtgenTest, GivenFighterOfEachBodyWhenDrawnThenEveryFrameStandsOnTheGroundInsideThePicture) {
    writeManifest(R"([
        {"path": "beast", "kind": "fighter", "size": [80, 80], "body": "quadruped", "mane": true},
        {"path": "spider", "kind": "fighter", "size": [80, 80], "body": "spider"},
        {"path": "hero", "kind": "fighter", "size": [80, 80], "body": "biped", "weapon": "sword"},
        {"path": "imp", "kind": "fighter", "size": [80, 80], "body": "biped", "head": "imp", "weapon": "claws", "robe": 0.2}
    ])");
    ASSERT_EQ(run("out"), 0) << m_log;
    // The manifest sets no frame counts, so these belong to the fighter kind itself: 20 pictures
    // for each figure, 80 in all.
    const std::pair<const char*, int> states[] = {{"idle", 4}, {"run", 6}, {"attack", 5}, {"die", 5}};
    for (const char* figure : {"beast", "spider", "hero", "imp"}) {
        for (const auto& [state, frames] : states) {
            for (int frame = 0; frame < frames; ++frame) {
                const std::string name = std::string(figure) + "/" + state + "_" + std::to_string(frame);
                const Pixels pixels = readPng(m_dir / "out" / (name + ".png"));
                // A file that is missing has width 0, so this also proves that each frame was
                // written, those of "die" included.
                ASSERT_EQ(pixels.width, 80) << name;
                // A dying figure need not keep to the ground line or remain solid, so its frames
                // are checked only for their size here, and the last one again after the loops.
                if (std::string_view(state) == "die") continue;
                const Bounds box = solidBounds(pixels);
                ASSERT_FALSE(box.empty()) << name;
                // The ground line lies at 150 of 160 units: pixel row 75 here.
                EXPECT_NEAR(box.bottom, 75, 2) << name << ": the lowest foot leaves the ground line";
                // Solid pixels in the outermost column or row would mean the figure runs on past
                // the picture. `right` is exclusive, so a value below 80 leaves column 79 free.
                EXPECT_GT(box.left, 0) << name << ": clipped at the left";
                EXPECT_LT(box.right, 80) << name << ": clipped at the right";
                EXPECT_GT(box.top, 0) << name << ": clipped at the top";
            }
        }
        // Dead, the figure has sunk into faint ink.
        const Pixels last = readPng(m_dir / "out" / (std::string(figure) + "/die_4.png"));
        // Empty means that no pixel has an alpha above 200. The loop above has already shown that
        // this file loads, so the emptiness comes from the fading and not from a failed read.
        EXPECT_TRUE(solidBounds(last).empty()) << figure;
    }
}

// Mean difference of the colour channels between two lines of a picture:
// columns `a` and `b`, or rows when `columns` is false.
double lineDifference(const Pixels& pixels, bool columns, int a, int b) {
    // A column has as many pixels as the picture is high, a row as many as it is wide.
    const int length = columns ? pixels.height : pixels.width;
    double sum = 0;
    for (int i = 0; i < length; ++i) {
        const uint8_t* p = columns ? pixels.at(a, i) : pixels.at(i, a);
        const uint8_t* q = columns ? pixels.at(b, i) : pixels.at(i, b);
        // Alpha is left out. The bytes are promoted to int before the subtraction, so a darker
        // second pixel gives a negative difference for abs() and does not wrap around.
        for (int channel = 0; channel < 3; ++channel) sum += std::abs(p[channel] - q[channel]);
    }
    // Averages over pixels and the three channels, so the result runs from 0 to 255. Two lines
    // that differ by 6 in red alone give 2.
    return sum / (3.0 * length);
}

// The last line against the first, where the next tile begins, differs no
// more than neighbouring lines inside usually do: the broad wash alone, and
// with its blotches and grain; slabs in running bond and flagstones, whose
// joints cross the edges.
TEST_F(ArtgenTest, GivenAGroundOrPavingTileWhenLaidSideBySideThenItsEdgesJoinAsSmoothlyAsItsInside) {
    // The first two tiles have tufts, pebbles and stones turned off. The pavings have different
    // patterns, and the running bond has an even number of rows, which the generator insists on.
    writeManifest(R"([
        {"path": "wash", "kind": "ground", "size": [128, 96], "tufts": 0, "pebbles": 0, "stones": 0, "texture": 0},
        {"path": "grain", "kind": "ground", "size": [128, 96], "tufts": 0, "pebbles": 0, "stones": 0},
        {"path": "bond", "kind": "paving", "size": [128, 96], "rows": 4, "columns": 3, "seed": 2},
        {"path": "flag", "kind": "paving", "size": [128, 96], "pattern": "flag", "rows": 3, "columns": 4, "seed": 2}
    ])");
    ASSERT_EQ(run("out"), 0) << m_log;
    for (const char* name : {"wash", "grain", "bond", "flag"}) {
        const Pixels pixels = readPng(m_dir / "out" / (std::string(name) + ".png"));
        ASSERT_EQ(pixels.width, 128) << name;
        EXPECT_EQ(pixels.at(0, 0)[3], 255) << name << ": nothing shows through the ground";
        for (const bool columns : {true, false}) {
            // Also the number of neighbouring pairs: 128 columns have 127 of them, from (0, 1) to
            // (126, 127). The pair (127, 0) is the seam and stays out of the statistics it is
            // judged by.
            const int last = (columns ? pixels.width : pixels.height) - 1;
            double sum = 0, squares = 0;
            for (int i = 0; i < last; ++i) {
                const double d = lineDifference(pixels, columns, i, i + 1);
                sum += d;
                squares += d * d;
            }
            // The spread is the standard deviation, the root of the mean square less the squared
            // mean. With a mean of 2 and a spread of 0.5, the seam may differ by up to 3.5. The
            // limit thus adapts to each tile: a smooth wash gets a tight one, a paving with strong
            // joints a wider one.
            const double mean = sum / last, spread = std::sqrt(squares / last - mean * mean);
            EXPECT_LE(lineDifference(pixels, columns, last, 0), mean + 3 * spread)
                << name << (columns ? ": the right edge against the left" : ": the bottom edge against the top");
        }
    }
}

// Mean brightness of a column of a picture.
double columnBrightness(const Pixels& pixels, int x) {
    // Red, green and blue count equally and alpha is ignored, so the result lies between 0 and
    // 255. A column half black and half white gives 127.5.
    double sum = 0;
    for (int y = 0; y < pixels.height; ++y) sum += pixels.at(x, y)[0] + pixels.at(x, y)[1] + pixels.at(x, y)[2];
    return sum / (3.0 * pixels.height);
}

TEST_F(ArtgenTest, GivenAKerbedPathWhenDrawnThenDarkerKerbstonesRunDownBothSidesAndNothingShowsThrough) {
    writeManifest(R"([{"path": "path", "kind": "paving", "size": [60, 120], "rows": 2, "columns": 2, "edges": "kerb"}])");
    ASSERT_EQ(run("out"), 0) << m_log;
    const Pixels pixels = readPng(m_dir / "out/path.png");
    ASSERT_EQ(pixels.width, 60);
    // Nine points: both edge columns and the middle one, each at the top, halfway down and at the
    // bottom.
    for (const int x : {0, 29, 59})
        for (const int y : {0, 60, 119}) EXPECT_EQ(pixels.at(x, y)[3], 255) << x << ", " << y;
    // Both columns lie well inside the path, and their average evens out differences between
    // single stones.
    const double middle = (columnBrightness(pixels, 20) + columnBrightness(pixels, 40)) / 2;
    // Column 3 and column 56 are equally far from their edges, since 59 - 56 = 3. The margin of 20
    // keeps ordinary variation from passing as a kerb: with a middle of 180, the kerb must stay
    // below 160.
    EXPECT_LT(columnBrightness(pixels, 3), middle - 20) << "the left kerb";
    EXPECT_LT(columnBrightness(pixels, 56), middle - 20) << "the right kerb";
}

// Buildings and props stand on the bottom edge of their picture: the
// lowest solid pixels on the ground line 3 units (of 100 across) above it,
// nothing clipped; a gate is open beneath its beam, a hall closed by its
// doors, a field seen from above fills its picture.
TEST_F(ArtgenTest, GivenBuildingsAndPropsOfEachStyleWhenDrawnThenEachStandsOnItsGroundLineInsideThePicture) {
    writeManifest(R"([
        {"path": "hall", "kind": "building", "style": "hall", "size": [100, 88]},
        {"path": "tower", "kind": "building", "style": "hall", "storeys": 2, "size": [100, 100]},
        {"path": "gate", "kind": "building", "style": "gate", "size": [100, 75]},
        {"path": "stall", "kind": "building", "style": "stall", "size": [100, 84]},
        {"path": "shed", "kind": "building", "style": "shed", "size": [100, 84]},
        {"path": "cave", "kind": "building", "style": "cave", "size": [100, 86]},
        {"path": "door", "kind": "building", "style": "door", "size": [100, 92]},
        {"path": "tree", "kind": "prop", "shape": "tree", "size": [100, 125]},
        {"path": "furnace", "kind": "prop", "shape": "furnace", "size": [100, 100]},
        {"path": "anvil", "kind": "prop", "shape": "anvil", "size": [100, 88]},
        {"path": "bench", "kind": "prop", "shape": "bench", "size": [100, 70]},
        {"path": "rack", "kind": "prop", "shape": "rack", "size": [100, 80]},
        {"path": "stairs", "kind": "prop", "shape": "stairs", "size": [100, 125]},
        {"path": "field", "kind": "prop", "shape": "field", "size": [100, 100]},
        {"path": "youngTree", "kind": "prop", "shape": "youngTree", "size": [100, 125]},
        {"path": "sapling", "kind": "prop", "shape": "sapling", "size": [100, 125]},
        {"path": "stump", "kind": "prop", "shape": "stump", "size": [100, 125]},
        {"path": "herbSprout", "kind": "prop", "shape": "herbSprout", "size": [80, 100]},
        {"path": "herbGrowing", "kind": "prop", "shape": "herbGrowing", "size": [80, 100]},
        {"path": "herbRipe", "kind": "prop", "shape": "herbRipe", "size": [80, 100]}
    ])");
    ASSERT_EQ(run("out"), 0) << m_log;
    // The field is left out because it is meant to reach the edges, which the clipping checks
    // below would reject. It gets its own checks further down.
    for (const char* name :
         {"hall", "tower", "gate", "stall", "shed", "cave", "door", "tree", "furnace", "anvil", "bench", "rack",
          "stairs", "youngTree", "sapling", "stump", "herbSprout", "herbGrowing", "herbRipe"}) {
        const Pixels pixels = readPng(m_dir / "out" / (std::string(name) + ".png"));
        const Bounds box = solidBounds(pixels);
        ASSERT_FALSE(box.empty()) << name;
        // At 100 pixels across, one unit is one pixel. The hall, 88 high, must therefore end
        // between 83 and 87, which leaves its last row without solid pixels. The herbs are 80
        // wide, so their 3 units are 2.4 pixels, still within the tolerance of 2.
        EXPECT_NEAR(box.bottom, pixels.height - 3, 2) << name << ": off its ground line";
        EXPECT_GT(box.left, 0) << name << ": clipped at the left";
        EXPECT_LT(box.right, pixels.width) << name << ": clipped at the right";
        EXPECT_GT(box.top, 0) << name << ": clipped at the top";
    }
    // The picture is a temporary that lives until the comparison is done, so reading through the
    // pointer from at() is valid here. Keeping that pointer for a later statement would not be.
    EXPECT_LT(readPng(m_dir / "out/gate.png").at(50, 58)[3], 40) << "under the gate's beam";
    EXPECT_EQ(readPng(m_dir / "out/hall.png").at(50, 75)[3], 255) << "the hall's door";
    const Pixels field = readPng(m_dir / "out/field.png");
    EXPECT_EQ(field.at(50, 50)[3], 255);
    EXPECT_EQ(field.at(8, 92)[3], 255) << "the border's corner";
    // The fire's halo is round: beside the flame, past the tongues' reach, it still glows and fades evenly.
    const Pixels furnace = readPng(m_dir / "out/furnace.png");
    EXPECT_GT(furnace.at(20, 39)[3], 10) << "the halo left of the flame";
    // The two columns are only 3 pixels apart, so an evenly fading halo changes little between
    // them, while a hard edge there would show as a jump in alpha.
    EXPECT_NEAR(furnace.at(26, 39)[3], furnace.at(29, 39)[3], 12) << "no edge where the tongues end";
}

// Width of the part of a picture that is not clear.
int visibleWidth(const Pixels& pixels) {
    // Counts pixels with an alpha above 40, far fewer than the 200 solidBounds() asks for, so a
    // faint ring is included. With visible columns 30 to 49, left is 30, right is 50 and the width
    // 20.
    int left = pixels.width, right = 0;
    for (int y = 0; y < pixels.height; ++y)
        for (int x = 0; x < pixels.width; ++x)
            if (pixels.at(x, y)[3] > 40) left = std::min(left, x), right = std::max(right, x + 1);
    // With nothing visible, left is still the full width and right is 0. For a picture 80 wide
    // that makes -80, which is raised to 0.
    return std::max(0, right - left);
}

TEST_F(ArtgenTest, GivenARippleWhenDrawnInFramesThenItOpensOutwardsAndFadesToNothing) {
    writeManifest(R"([{"path": "tap", "kind": "effect", "shape": "ripple", "size": [80, 40], "frames": 5}])");
    ASSERT_EQ(run("out"), 0) << m_log;
    EXPECT_FALSE(fs::exists(m_dir / "out/tap_5.png"));
    const Pixels first = readPng(m_dir / "out/tap_0.png"), middle = readPng(m_dir / "out/tap_2.png");
    // (40, 20) is the centre of the 80 by 40 picture.
    EXPECT_GT(first.at(40, 20)[3], 200) << "the dot where the ground was tapped";
    EXPECT_GT(visibleWidth(first), 0);
    // The margin of 10 pixels asks for real growth between frame 0 and frame 2, not just a softer
    // rim.
    EXPECT_GT(visibleWidth(middle), visibleWidth(first) + 10);
    EXPECT_LE(visibleWidth(middle), 80);
    EXPECT_EQ(visibleWidth(readPng(m_dir / "out/tap_4.png")), 0) << "gone by the last frame";
}

TEST_F(ArtgenTest, GivenUnchangedManifestWhenRunAgainThenNothingIsRemade) {
    writeManifest(kTinyAssets);
    ASSERT_EQ(run("out"), 0) << m_log;
    // Uses the same folder as the first run, because the generator can only find its earlier files
    // up to date there.
    ASSERT_EQ(run("out"), 0) << m_log;
    // The numbers count manifest entries, not files: these four entries stand for five files.
    EXPECT_NE(m_log.find("0 generated, 4 up to date"), std::string::npos) << m_log;
}

TEST_F(ArtgenTest, GivenEntryDroppedOrShortenedWhenRunAgainThenItsOldFilesAreRemoved) {
    writeManifest(kTinyAssets);
    ASSERT_EQ(run("out"), 0) << m_log;
    // Drops three entries and cuts the flame from two frames to one, so both ways of leaving old
    // files behind are covered in one run.
    writeManifest(R"([{"path": "Anim/Flame", "kind": "flame", "size": [32, 32], "frames": 1}])");
    ASSERT_EQ(run("out"), 0) << m_log;
    // A single requested frame still carries its number, so the shortened flame keeps frame 0
    // under the same name.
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
    // Each message is a fragment that must occur somewhere in the log. The fifth entry is correct
    // in itself and fails only because it repeats the path of the good entry that the loop puts in
    // front.
    const Case cases[] = {
        {R"({"path": "Bad/a", "kind": "solid", "colour": "#ffffff"})", "Bad/a: unknown key 'colour'"},
        {R"({"path": "Bad/a", "kind": "solid", "color": "jadee"})", "not 'jadee'"},
        {R"({"path": "Bad/a", "kind": "sparkle"})", "'kind': expected one of"},
        {R"({"path": "../a", "kind": "solid"})", "'../a' must be relative"},
        {R"({"path": "Good/one", "kind": "solid"})", "Good/one: the path is listed twice"},
        {R"({"path": "Bad/a", "kind": "ring", "thickness": -1})", "'thickness': expected a number in 1..2048"},
        {R"({"path": "Bad/a", "kind": "button", "label": "好", "labelFont": "none"})", "unknown font 'none'"},
        {R"({"path": "Bad/a", "kind": "paving", "rows": 3})", "running bond needs an even number of rows"},
        {R"({"path": "Bad/a", "kind": "paving", "pattern": "flag", "edges": "kerb"})", "kerbstones line running bond only"},
    };
    for (const Case& c : cases) {
        writeManifest(std::string(R"([{"path": "Good/one", "kind": "solid"}, )") + c.entry + "]");
        // One faulty entry is enough for exit code 1, even though the good entry is written.
        EXPECT_EQ(run("out"), 1) << c.entry;
        EXPECT_NE(m_log.find(c.message), std::string::npos) << c.entry << "\n" << m_log;
        EXPECT_TRUE(fs::exists(m_dir / "out/Good/one.png")) << c.entry;
        EXPECT_FALSE(fs::exists(m_dir / "out/Bad/a.png")) << c.entry;
    }
}

TEST_F(ArtgenTest, GivenUnreadableManifestWhenRunThenItFailsWithAClearMessage) {
    // Written directly because writeManifest() would add the closing brace. Here the text breaks
    // off inside the array.
    std::ofstream(m_dir / "manifest.json") << "{\"assets\": [";
    EXPECT_EQ(run("out"), 1);
    EXPECT_NE(m_log.find("is not valid JSON"), std::string::npos) << m_log;
}

}  // namespace
