// What the resource tests share: image files, and short ways to reach the theme.
#pragma once

#include "tests/support/host.h"

namespace qxtest {

inline std::string FromHex(std::string_view hex) {
  std::string bytes;
  for (; !hex.empty(); hex.remove_prefix(2)) bytes += std::stoi(std::string(hex.substr(0, 2)), nullptr, 16);
  return bytes;
}

// Written by ImageMagick. Each is 16 by 8 with a red left half. The right half is transparent in the GIF,
// black with alpha 128 in the PNG, and blue in the JPEG, which is progressive.
inline const std::string kGif = FromHex(
    "47494638396110000800f00000ff000000000021f90401000001002c0000000010000800000213846fa1ab88ccdc814b261a"
    "2cc0d972fd795801003b");
inline const std::string kPng = FromHex(
    "89504e470d0a1a0a0000000d4948445200000010000000080806000000f0767f970000001f4944415428cf63fccfc0f09f01"
    "0f60646068c427cfc44021183560301800000f530290b141a52c0000000049454e44ae426082");
inline const std::string kJpeg = FromHex(
    "ffd8ffe000104a46494600010100000100010000ffdb00430001010101010101010101010101010101010101010101010101"
    "010101010101010101010101010101010101010101010101010101010101010101010101010101ffdb004301010101010101"
    "0101010101010101010101010101010101010101010101010101010101010101010101010101010101010101010101010101"
    "0101010101010101ffc20011080008001003011100021101031101ffc40014000100000000000000000000000000000008ff"
    "c4001601010101000000000000000000000000000a0809ffda000c0301000210031000000117ca7bf8435506bfffc4001410"
    "0100000000000000000000000000000010ffda00080101000105023fffc40014110100000000000000000000000000000010"
    "ffda0008010301013f013fffc40014110100000000000000000000000000000010ffda0008010201013f013fffc400141001"
    "00000000000000000000000000000010ffda0008010100063f023fffc40014100100000000000000000000000000000010ff"
    "da0008010100013f213fffda000c0301000200030000001003ffc40014110100000000000000000000000000000010ffda00"
    "08010301013f103fffc40014110100000000000000000000000000000010ffda0008010201013f103fffc400141001000000"
    "00000000000000000000000010ffda0008010100013f103fffd9");

// An .ico or .cur file of 32 by 32 that looks like the PNG. A cursor's hot spot is (3, 5).
inline std::string IconFile(bool cursor = false) {
  constexpr int kSide = 32;
  const auto bytes = [](const auto& value) {
    return std::string(reinterpret_cast<const char*>(&value), sizeof value);
  };
  std::string image =
      bytes(BITMAPINFOHEADER{sizeof(BITMAPINFOHEADER), kSide, 2 * kSide, 1, 32, BI_RGB, 0, 0, 0, 0, 0});
  for (int i = 0; i < kSide * kSide; ++i) image += bytes(i % kSide < kSide / 2 ? 0xFFFF0000 : 0x80000000);
  image += std::string(kSide * kSide / 8, 0);
  const std::string directory =
      FromHex(cursor ? "0000020001002020000003000500" : "0000010001002020000001002000");
  return directory + bytes(image.size()) + bytes(directory.size() + 8) + image;
}

// A skin with one image for each file, of the file's name.
inline SkinSource WithImages(const Entries& files) {
  std::string images;
  for (const auto& [name, content] : files) images += "<image name='" + name + "' value='" + name + "'/>";
  return {.resources = "<vkimage>" + images + "</vkimage>", .files = files};
}

template <class Resource>
Resource* Find(const wchar_t* name) {
  return static_cast<Resource*>(qxGetResManager()->qxGetResObj(name, Resource::kType));
}

template <class Resource>
Resource* Create(const wchar_t* name) {
  return static_cast<Resource*>(qxGetResManager()->qxCreateResObj(name, Resource::kType));
}

}  // namespace qxtest
