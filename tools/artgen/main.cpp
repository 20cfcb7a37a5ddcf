// artgen <repository root> [--check]
//
// Makes the placeholder art: every manifest tools/art/<Atlas>.json becomes one
// atlas page assets/Sprites/<Atlas>.png with its frames in
// assets/Sprites/<Atlas>.json, the format SpriteAtlas reads. The same
// manifests always give the same bytes. With --check nothing is written: the
// files on disk are compared with what would be written, and any that differ
// are listed. Exits with 1 on a difference or a bad manifest.

#include <algorithm>
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/base/Console.h"
#include "engine/platform/Files.h"
#include "engine/platform/ImageCodec.h"
#include "engine/text/Font.h"
#include "tools/artgen/Manifest.h"
#include "tools/artgen/Packer.h"
#include "tools/artgen/Painter.h"

namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;

// The encoded contents of both output files, kept in memory so that main can either compare or
// write them.
struct AtlasFiles {
    Bytes page;
    std::string frames;
};

// Paints every sprite, packs them and writes the page and the frame list.
bool BuildAtlas(const artgen::Manifest& manifest, const engine::Font& font, AtlasFiles& files,
                std::vector<std::string>& errors) {
    // Grows in step with items, so that index i means the same sprite in both.
    std::vector<engine::PixelImage> pictures;
    std::vector<artgen::PackItem> items;
    for (const artgen::SpriteSpec& sprite : manifest.sprites) {
        engine::PixelImage picture;
        std::string error;
        if (!artgen::PaintSprite(sprite, font, picture, error)) {
            errors.push_back(manifest.file + ": sprite '" + sprite.name + "': " + error);
            // Carries on to the next sprite, so that one run reports every sprite that can't be
            // painted.
            continue;
        }
        items.push_back({sprite.name, sprite.width, sprite.height});
        pictures.push_back(std::move(picture));
    }
    if (!errors.empty()) return false;
    artgen::Packing packing;
    if (!artgen::Pack(items, manifest.padding, packing)) {
        errors.push_back(manifest.file + ": the sprites do not fit on one 4096 x 4096 page");
        return false;
    }

    // Starts as all zero bytes, so the padding and any unused space stay fully transparent.
    engine::PixelImage page{packing.pageWidth, packing.pageHeight,
                            Bytes(static_cast<size_t>(packing.pageWidth) * packing.pageHeight * 4)};
    // The ordered variant keeps keys in the order they are added, which fixes the layout of the
    // written text.
    nlohmann::ordered_json frames = nlohmann::ordered_json::array();
    // The index also fits manifest.sprites: a skipped sprite has left an error, and the function
    // has then already returned.
    for (size_t i = 0; i < pictures.size(); ++i) {
        const engine::PixelImage& picture = pictures[i];
        const artgen::Placement at = packing.placements[i];
        // Copies row by row because a page row is longer than a picture row. On a page 128 wide, a
        // picture at (2, 2) starts at byte (2 * 128 + 2) * 4 = 1032.
        for (int row = 0; row < picture.height; ++row)
            std::copy_n(picture.rgba.begin() + static_cast<long>(row) * picture.width * 4, picture.width * 4,
                        page.rgba.begin() + (static_cast<long>(at.y + row) * page.width + at.x) * 4);
        const artgen::SpriteSpec& sprite = manifest.sprites[i];
        // The packer measures y from the top of the page, so it is turned round for the rect: on a
        // page 128 high, a picture 64 high at y 2 gets 128 - 2 - 64 = 62.
        nlohmann::ordered_json frame;
        frame["name"] = sprite.name;
        // Sprites count rows from the bottom of the page.
        frame["rect"] = {{"x", at.x},
                         {"y", packing.pageHeight - at.y - picture.height},
                         {"width", picture.width},
                         {"height", picture.height}};
        frame["pivot"] = {{"x", sprite.pivot[0]}, {"y", sprite.pivot[1]}};
        // A border of four zeros is left out of the frame altogether.
        if (sprite.border != std::array<int, 4>{})
            frame["border"] = {{"left", sprite.border[0]},
                               {"bottom", sprite.border[1]},
                               {"right", sprite.border[2]},
                               {"top", sprite.border[3]}};
        frame["pixelsPerUnit"] = manifest.pixelsPerUnit;
        frames.push_back(std::move(frame));
    }
    files.page = engine::ImageCodec::EncodePng(page);
    nlohmann::ordered_json document;
    document["frames"] = std::move(frames);
    files.frames = document.dump(2) + "\n";
    return !files.page.empty();
}

// A file that yields no bytes to compare counts as different, so --check also reports an output
// that was never made.
bool SameBytes(const fs::path& file, const Bytes& expected) {
    const auto actual = engine::Files::ReadBytes(file.string());
    return actual && *actual == expected;
}

} // namespace

// Handles the manifests one after another: read, parse, build in memory, then compare or write.
// Problems are collected along the way and printed after the loop.
int main(int argc, char** argv) {
    if (argc < 2 || argc > 3 || (argc == 3 && std::string(argv[2]) != "--check")) {
        std::cerr << "usage: artgen <repository root> [--check]\n";
        // Wrong arguments get their own exit code, apart from the 1 for bad manifests and
        // differences.
        return 2;
    }
    const fs::path root = argv[1];
    const bool check = argc == 3;
    engine::Console::AddSink(std::make_shared<engine::TerminalSink>());

    std::vector<fs::path> manifests;
    std::error_code error;
    // With the error code passed in, a folder that can't be opened gives an empty range instead of
    // an exception, and the check for no manifests below reports it.
    for (const auto& entry : fs::directory_iterator(root / "tools" / "art", error))
        if (entry.path().extension() == ".json") manifests.push_back(entry.path());
    // Directory order is unspecified; sorting keeps the order of work and messages the same on
    // each run.
    std::sort(manifests.begin(), manifests.end());
    if (manifests.empty()) {
        std::cerr << "artgen: no manifest in " << (root / "tools" / "art").string() << "\n";
        return 1;
    }
    // Loaded once and shared by all manifests, as every label uses the same face.
    const std::shared_ptr<engine::Font> font = engine::Font::Load(engine::Font::DefaultBoldFontPath());
    if (!font) return 1;

    std::vector<std::string> errors;
    // Counts files, not manifests: one atlas can add two.
    int different = 0;
    for (const fs::path& path : manifests) {
        // Built with forward slashes and without the root, so messages read the same wherever the
        // repository lies.
        const std::string name = "tools/art/" + path.filename().string();
        const auto text = engine::Files::ReadText(path.string());
        artgen::Manifest manifest;
        AtlasFiles files;
        if (!text) {
            errors.push_back(name + ": can't be read");
            continue;
        }
        if (!artgen::ParseManifest(*text, name, manifest, errors) || !BuildAtlas(manifest, *font, files, errors))
            continue;
        const fs::path page = root / "assets" / "Sprites" / (manifest.atlas + ".png");
        const fs::path frames = root / "assets" / "Sprites" / (manifest.atlas + ".json");
        // Turned into bytes so that the frame list goes through the same comparison and writing as
        // the page.
        const Bytes frameBytes(files.frames.begin(), files.frames.end());
        if (check) {
            for (const auto& [file, bytes] : {std::pair{page, files.page}, std::pair{frames, frameBytes}})
                if (!SameBytes(file, bytes)) {
                    std::cerr << "artgen: " << fs::relative(file, root).string() << " differs from what " << name
                              << " makes; run make art\n";
                    ++different;
                }
            // Leaves before the folder is created, which keeps --check from touching the disk.
            continue;
        }
        engine::Files::CreateFolder((root / "assets" / "Sprites").string());
        // The frame list is tried only once the page has been written.
        if (!engine::Files::WriteBytes(page.string(), files.page) ||
            !engine::Files::WriteBytes(frames.string(), frameBytes)) {
            errors.push_back(name + ": can't write " + page.string());
            continue;
        }
        std::cout << "artgen: Sprites/" << manifest.atlas << ": " << manifest.sprites.size() << " sprites\n";
    }
    for (const std::string& line : errors) std::cerr << "artgen: " << line << "\n";
    return errors.empty() && different == 0 ? 0 : 1;
}
