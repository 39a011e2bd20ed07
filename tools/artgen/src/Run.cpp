/*
 * Turns a JSON manifest into PNG and WAV files in three passes: planning picks the entries that
 * need making, generation runs them through forEachIndex, and recording passes the results to the
 * build cache. The passes share one vector of jobs, and each job carries its own file list or
 * error text, so the generating pass leaves the tally, the streams and the cache alone. A fault in
 * one entry becomes a message and a count, while a fault in the manifest's top level ends the run
 * before the cache is opened. Jobs point into the parsed JSON, so the manifest has to outlive them
 * unchanged.
 */
#include "Run.h"

#include <fstream>
#include <optional>
#include <ostream>
#include <set>

#include <nlohmann/json.hpp>

#include "BuildCache.h"
#include "Kinds.h"
#include "Output.h"
#include "Parallel.h"
#include "audio/Synth.h"

namespace artgen {

namespace {

struct Manifest {
    nlohmann::json document;
    Palette palette;
    std::map<std::string, FontSpec, std::less<>> fonts;
    std::string shared;  // the sections every entry may use, as text for the build keys
};

// Lays the manifest's colours over the house palette, so an entry can redefine an existing name or
// add a new one. Without a "palette" section the house colours are used as they are.
Palette readPalette(const nlohmann::json& document) {
    Palette palette = housePalette();
    if (!document.contains("palette")) return palette;
    const auto& entries = document["palette"];
    if (!entries.is_object()) throw ManifestError("'palette': expected an object of name -> \"#rrggbb\"");
    for (const auto& [name, value] : entries.items()) {
        // A value that is not a string skips the parser and becomes nullopt, so a number or null
        // ends in the same error as a malformed hex text.
        const auto colour = value.is_string() ? parseHexColor(value.get<std::string>()) : std::nullopt;
        if (!colour) throw ManifestError("palette '" + name + "': expected \"#rrggbb\" or \"#rrggbbaa\"");
        palette[name] = *colour;
    }
    return palette;
}

Manifest loadManifest(const std::filesystem::path& file) {
    std::ifstream stream(file);
    if (!stream) throw ManifestError("cannot read " + file.string());
    Manifest manifest;
    try {
        manifest.document = nlohmann::json::parse(stream);
    } catch (const nlohmann::json::parse_error& error) {
        throw ManifestError(file.string() + " is not valid JSON: " + error.what());
    }
    const auto& document = manifest.document;
    // The order of the tests matters: the const operator[] of nlohmann::json must not be given a
    // missing key, so contains() has to succeed before document["assets"] is looked at.
    if (!document.is_object() || !document.contains("assets") || !document["assets"].is_array())
        throw ManifestError("the manifest must be an object with an \"assets\" list");
    manifest.palette = readPalette(document);
    manifest.fonts = readFontSpecs(document.value("fonts", nlohmann::json()));
    // A palette or font change regenerates everything that could use it.
    manifest.shared = document.value("palette", nlohmann::json()).dump() + "\n" +
                      document.value("fonts", nlohmann::json()).dump() + "\n";
    return manifest;
}

// The kind is borrowed from findKind, not owned. Once readAsset has returned it is never null,
// which is why generate() uses it without a test.
struct Asset {
    std::string path;
    const Kind* kind = nullptr;
};

// Checks just the two fields needed to name and dispatch an entry. The remaining keys are read by
// the kind's own function during generate(), so a bad value there shows up in the generating pass,
// not in planning.
Asset readAsset(const nlohmann::json& entry) {
    if (!entry.is_object()) throw ManifestError("an asset entry must be a JSON object");
    if (!entry.contains("path") || !entry["path"].is_string())
        throw ManifestError("'path': expected the output path without extension");
    Asset asset{entry["path"].get<std::string>(), nullptr};
    if (!isSafeAssetPath(asset.path))
        throw ManifestError("'path': '" + asset.path + "' must be relative, made of letters, digits, _ - and /");
    if (!entry.contains("kind") || !entry["kind"].is_string())
        throw ManifestError("'kind': expected one of " + kindNames());
    asset.kind = findKind(entry["kind"].get<std::string>());
    if (!asset.kind) throw ManifestError("'kind': expected one of " + kindNames());
    return asset;
}

// Makes the entry's files and returns their names relative to the output
// folder. Nothing is written unless every key of the entry was understood.
std::vector<std::string> generate(const Asset& asset, const nlohmann::json& entry, const Palette& palette,
                                  FontLibrary& fonts, const std::filesystem::path& outDir) {
    Params params(entry, palette);
    std::vector<std::string> files;
    if (asset.kind->picture) {
        const auto pictures = asset.kind->picture(params, fonts);
        // The kind's function has to run first, because its reads are what mark keys as known;
        // calling finish() any earlier would reject valid settings.
        params.finish();
        // One entry can give several pictures, told apart by suffix: path "ui/star" with suffix
        // "_on" becomes "ui/star_on.png". Names are added in picture order, so the write loop can
        // use one index for both lists.
        for (const auto& picture : pictures) files.push_back(asset.path + picture.suffix + ".png");
        for (size_t i = 0; i < pictures.size(); ++i) writePng(pictures[i].canvas, outDir / files[i]);
    } else {
        const auto samples = asset.kind->sound(params);
        params.finish();
        files.push_back(asset.path + ".wav");
        writeWav(samples, kSampleRate, outDir / files.back());
    }
    return files;
}

// Work order and result in one: planJobs fills asset, entry and key, runJobs then sets either
// files or error, and recordJobs consumes them.
struct Job {
    Asset asset;
    const nlohmann::json* entry = nullptr;
    std::string key;
    std::vector<std::string> files;
    std::optional<std::string> error;
};

// In a run that completes, each manifest entry is counted once, in exactly one of these.
struct Tally {
    int made = 0;
    int current = 0;
    int failed = 0;
};

// Reads every entry, reports the faulty ones and returns those that need making.
std::vector<Job> planJobs(const Manifest& manifest, const BuildCache& cache, bool force, std::set<std::string>& listed,
                          Tally& tally, std::ostream& errors) {
    std::vector<Job> jobs;
    const auto& assets = manifest.document["assets"];
    for (size_t i = 0; i < assets.size(); ++i) {
        const auto& entry = assets[i];
        // Stands in as the name until the path has been read, so a third entry without a path is
        // reported as assets[2].
        std::string where = "assets[" + std::to_string(i) + "]";
        try {
            Job job{readAsset(entry), &entry, "", {}, std::nullopt};
            where = job.asset.path;
            // The path is noted before the cache is asked, so up-to-date entries are in the set as
            // well and removeOthers() is told about them. Of two entries with one path the first
            // stays planned and the second fails, which keeps parallel jobs from writing the same
            // files.
            if (!listed.insert(job.asset.path).second) throw ManifestError("the path is listed twice");
            // Computed even when force is set, because recordJobs stores it later. dump() writes
            // object keys in sorted order, so reordering or reformatting an entry leaves its text
            // unchanged, while a changed value alters it.
            job.key = cache.keyFor(manifest.shared + entry.dump());
            if (!force && cache.isFresh(job.asset.path, job.key)) {
                ++tally.current;
                continue;
            }
            jobs.push_back(std::move(job));
        } catch (const ManifestError& error) {
            errors << "artgen: " << where << ": " << error.what() << '\n';
            ++tally.failed;
        }
    }
    return jobs;
}

// Entries are independent, so they are made side by side; their results are
// reported and recorded afterwards, in manifest order.
void runJobs(std::vector<Job>& jobs, const Manifest& manifest, FontLibrary& fonts, const std::filesystem::path& outDir) {
    forEachIndex(static_cast<int>(jobs.size()), [&](int i) {
        // Each call touches only the job at its own index and the vector is not resized meanwhile,
        // so the jobs need no lock.
        Job& job = jobs[static_cast<size_t>(i)];
        try {
            // Catches std::exception, wider than the planning pass does, so that a failed
            // allocation, for one, also stays with its entry instead of ending the whole run.
            job.files = generate(job.asset, *job.entry, manifest.palette, fonts, outDir);
        } catch (const std::exception& error) {
            job.error = error.what();
        }
    });
}

void recordJobs(std::vector<Job>& jobs, BuildCache& cache, Tally& tally, std::ostream& errors) {
    for (auto& job : jobs) {
        if (job.error) {
            // generate() writes files one after another, so a failed job may have replaced some of
            // them already. Its key is therefore not recorded.
            cache.invalidate(job.asset.path);
            errors << "artgen: " << job.asset.path << ": " << *job.error << '\n';
            ++tally.failed;
            continue;
        }
        // The file names are moved out here, so job.files must not be read afterwards.
        cache.record(job.asset.path, job.key, std::move(job.files));
        ++tally.made;
    }
}

}  // namespace

int runManifest(const RunOptions& options, std::ostream& log, std::ostream& errors) {
    Manifest manifest;
    try {
        manifest = loadManifest(options.manifest);
    } catch (const ManifestError& error) {
        errors << "artgen: " << error.what() << '\n';
        return -1;
    }
    // Named so that it lives until the function returns; an unnamed temporary would be gone before
    // the jobs write their pictures.
    const PngSupport png;
    FontLibrary fonts(manifest.fonts);
    BuildCache cache(options.outDir, toolFingerprint());
    std::set<std::string> listed;
    Tally tally;
    std::vector<Job> jobs = planJobs(manifest, cache, options.force, listed, tally, errors);
    runJobs(jobs, manifest, fonts, options.outDir);
    recordJobs(jobs, cache, tally, errors);
    // Files of dropped entries go only after a clean run, so a typo that
    // breaks an entry never deletes its last good pictures.
    const int removed = tally.failed == 0 ? cache.removeOthers(listed) : 0;
    // Reached even when entries failed, so the records of those that succeeded are not lost with
    // them.
    cache.save();
    log << "artgen: " << tally.made << " generated, " << tally.current << " up to date, " << removed << " removed, "
        << tally.failed << " failed\n";
    return tally.failed;
}

}  // namespace artgen
