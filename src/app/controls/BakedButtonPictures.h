#pragma once
// The themed button pictures drawn when the program was built, as their
// pixels (premultiplied ARGB, size x ratio, zlib-compressed): the normal look of every picture of ButtonPictures at the sizes the
// screens use, at the pixel ratios the program runs with. The build writes
// their definition (tools/bake_button_pictures); a picture the theme lacked
// then, or another size or ratio, is drawn at run time.
#include <cstddef>

struct BakedPicture {
    const unsigned char* pixels = nullptr;  // null: not baked
    std::size_t size = 0;
};

BakedPicture FindBakedPicture(int id, int width, int height, int ratioPercent);
