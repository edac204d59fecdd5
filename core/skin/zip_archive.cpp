#include "core/skin/zip_archive.h"

#include <minizip/unzip.h>

#include <algorithm>
#include <climits>
#include <cstdio>

#include "core/support/text.h"

namespace qx {
namespace {

// minizip's own opener takes ANSI paths. "N" keeps the handle from the host's child processes.
voidpf ZCALLBACK OpenWidePath(voidpf, const void* path, int) {
  return _wfopen(static_cast<const wchar_t*>(path), L"rbN");
}

std::string FoldCase(std::string name) {
  for (char& c : name) {
    if (c >= 'A' && c <= 'Z') c += 'a' - 'A';
  }
  return name;
}

}  // namespace

void qxZipArchive::ZipCloser::operator()(void* zip) const { unzClose(zip); }

bool qxZipArchive::Open(const wchar_t* path) {
  Close();
  zlib_filefunc64_def functions;
  fill_fopen64_filefunc(&functions);
  functions.zopen64_file = OpenWidePath;
  zip_.reset(unzOpen2_64(path, &functions));
  if (zip_) ReadDirectory();
  return IsOpen();
}

void qxZipArchive::ReadDirectory() {
  void* zip = zip_.get();
  for (int status = unzGoToFirstFile(zip); status == UNZ_OK; status = unzGoToNextFile(zip)) {
    char name[MAX_PATH] = {};
    unz_file_info64 info;
    unz64_file_pos position;
    if (unzGetCurrentFileInfo64(zip, &info, name, sizeof name - 1, nullptr, 0, nullptr, 0) == UNZ_OK &&
        info.size_filename < sizeof name && unzGetFilePos64(zip, &position) == UNZ_OK) {
      entries_.try_emplace(FoldCase(name), Position{position.pos_in_zip_directory, position.num_of_file});
    }
  }
}

SkinFile qxZipArchive::ReadFile(const wchar_t* name) const {
  if (IsEmpty(name)) return {};
  const auto entry = entries_.find(FoldCase(Narrow(name, CP_UTF8)));
  if (entry == entries_.end()) return {};

  void* zip = zip_.get();
  const unz64_file_pos position{entry->second.offset, entry->second.number};
  unz_file_info64 info;
  if (unzGoToFilePos64(zip, &position) != UNZ_OK ||
      unzGetCurrentFileInfo64(zip, &info, nullptr, 0, nullptr, 0, nullptr, 0) != UNZ_OK ||
      info.uncompressed_size > INT_MAX) {
    return {};
  }

  const int size = info.uncompressed_size;
  SkinFile file{decltype(file.data)(static_cast<BYTE*>(std::malloc(std::max(size, 1)))),
                static_cast<DWORD>(size)};
  if (!file.data || unzOpenCurrentFile(zip) != UNZ_OK) return {};
  const bool whole = unzReadCurrentFile(zip, file.data.get(), size) == size;
  // The checksum is compared on closing.
  if (unzCloseCurrentFile(zip) != UNZ_OK || !whole) return {};
  return file;
}

}  // namespace qx
