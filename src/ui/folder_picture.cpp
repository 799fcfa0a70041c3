#include "ui/folder_picture.h"

namespace nf {

namespace {

// One letter per pixel. The back of the folder is the darker yellow, the opened front flap the
// bright one; silver is the mask colour and shows the button's face.
// clang-format off
constexpr const char* kRows[kFolderPictureHeight] = {
    "................",
    "................",
    "................",
    ".kkkk...........",
    "kwyyyk..........",
    "kyDDDDkkkkkkk...",
    "kyDDDDDDDDDDk...",
    "kyDDkkkkkkkkkkkk",
    "kyDkwyyyyyyyyyk.",
    "kykwyyyyyyyyyk..",
    "kkwyyyyyyyyyk...",
    "kwyyyyyyyyyk....",
    "kkkkkkkkkkk.....",
    "................",
    "................",
};
// clang-format on

Color Ink(char letter) {
    switch (letter) {
    case 'k':
        return Rgb(0, 0, 0);
    case 'w':
        return Rgb(255, 255, 255);
    case 'y':
        return Rgb(255, 255, 0);
    case 'D':
        return Rgb(128, 128, 0);
    default:
        return Rgb(192, 192, 192);
    }
}

}  // namespace

Picture FolderPicture() {
    Picture picture(kFolderPictureWidth, kFolderPictureHeight);
    for (int y = 0; y < kFolderPictureHeight; ++y)
        for (int x = 0; x < kFolderPictureWidth; ++x) picture.Set(x, y, Ink(kRows[y][x]));
    return picture;
}

}  // namespace nf
