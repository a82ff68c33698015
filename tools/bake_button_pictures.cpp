// Draws the themed button pictures once, when the program is built, and
// writes them as a C++ source of their pixels, compressed (see
// app/controls/BakedButtonPictures.h): the program then inflates a few small arrays
// at start instead of reading the icon theme's index, loading the vector
// drawing plugin and drawing. Pixels rather than PNG: decoding a PNG loads
// Qt's image format plugins, which costs more than the drawing.
//
//   bake_button_pictures OUTPUT.cpp
#include "app/controls/BakedButtonPictures.h"
#include "app/controls/ButtonIcons.h"
#include "app/controls/ButtonPictures.h"

#include <QGuiApplication>
#include <QImage>

#include <zlib.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

// While baking, nothing is baked yet: every picture is drawn.
BakedPicture FindBakedPicture(int, int, int, int)
{
    return {};
}

namespace {

// The sizes the screens ask for: the buttons' icons and the page arrows.
constexpr QSize kSizes[] = {QSize(38, 38), QSize(14, 20)};
// The tests' and the program's own (the window is shown twice as large).
constexpr int kRatioPercents[] = {100, 200};

struct Baked {
    int id;
    QSize size;
    int ratioPercent;
    std::vector<unsigned char> pixels;  // compressed
};

std::vector<Baked> Bake()
{
    std::vector<int> ids = NormalPictureIds();
    std::sort(ids.begin(), ids.end());
    ids.erase(std::unique(ids.begin(), ids.end()), ids.end());
    std::vector<Baked> baked;
    for (int id : ids) {
        for (QSize size : kSizes) {
            for (int percent : kRatioPercents) {
                const QPixmap pixmap = DrawThemePicture(id, size, percent / 100.0);
                if (pixmap.isNull())
                    continue;
                const QImage image = pixmap.toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
                const auto bytes = static_cast<uLong>(image.sizeInBytes());
                std::vector<unsigned char> pixels(compressBound(bytes));
                uLongf packed = static_cast<uLongf>(pixels.size());
                if (image.bytesPerLine() != image.width() * 4 ||
                    compress2(pixels.data(), &packed, image.constBits(), bytes, Z_BEST_COMPRESSION) != Z_OK)
                    continue;
                pixels.resize(packed);
                baked.push_back({id, size, percent, std::move(pixels)});
            }
        }
    }
    return baked;
}

std::string Source(const std::vector<Baked>& baked)
{
    std::string out = "// Written by tools/bake_button_pictures when the program was built.\n"
                      "#include \"app/controls/BakedButtonPictures.h\"\n\nnamespace {\n\n";
    for (std::size_t i = 0; i < baked.size(); ++i) {
        out += "const unsigned char kPixels" + std::to_string(i) + "[] = {";
        for (std::size_t k = 0; k < baked[i].pixels.size(); ++k) {
            out += k % 24 == 0 ? "\n    " : "";
            out += std::to_string(baked[i].pixels[k]) + ",";
        }
        out += "\n};\n";
    }
    out += "\nstruct Entry {\n    int id, width, height, ratioPercent;\n    const unsigned char* pixels;\n"
           "    std::size_t size;\n};\n\nconst Entry kEntries[] = {\n";
    for (std::size_t i = 0; i < baked.size(); ++i) {
        const Baked& b = baked[i];
        out += "    {" + std::to_string(b.id) + ", " + std::to_string(b.size.width()) + ", " +
               std::to_string(b.size.height()) + ", " + std::to_string(b.ratioPercent) + ", kPixels" +
               std::to_string(i) + ", sizeof kPixels" + std::to_string(i) + "},\n";
    }
    out += "    {0, 0, 0, 0, nullptr, 0},\n};\n\n}  // namespace\n\n"
           "BakedPicture FindBakedPicture(int id, int width, int height, int ratioPercent)\n{\n"
           "    for (const Entry* e = kEntries; e->pixels != nullptr; ++e) {\n"
           "        if (e->id == id && e->width == width && e->height == height && e->ratioPercent == ratioPercent)\n"
           "            return {e->pixels, e->size};\n"
           "    }\n    return {};\n}\n";
    return out;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: bake_button_pictures OUTPUT.cpp\n");
        return 2;
    }
    QGuiApplication application(argc, argv);
    const std::vector<Baked> baked = Bake();
    // Written aside and renamed, so that a failed run leaves no half source.
    const std::filesystem::path target = argv[1];
    const std::filesystem::path temporary = target.string() + ".part";
    {
        std::ofstream file(temporary, std::ios::binary | std::ios::trunc);
        file << Source(baked);
        if (!file.flush()) {
            std::fprintf(stderr, "bake_button_pictures: cannot write %s\n", temporary.c_str());
            return 1;
        }
    }
    std::filesystem::rename(temporary, target);
    std::printf("bake_button_pictures: %zu pictures\n", baked.size());
    return 0;
}
