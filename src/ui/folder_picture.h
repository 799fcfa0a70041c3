// The picture of the Browse button: an open yellow folder on silver, the button's mask colour.
#pragma once

#include "ui/picture.h"

namespace nf {

constexpr int kFolderPictureWidth = 16;
constexpr int kFolderPictureHeight = 15;

Picture FolderPicture();

}  // namespace nf
