#pragma once

#include <cstdlib>
#include <map>
#include <memory>
#include <span>
#include <string>

#include "core/support/handles.h"

namespace qx {

// The content of an archive entry. It comes from malloc, because hosts are handed it to free.
struct SkinFile {
  std::span<const BYTE> bytes() const { return {data.get(), size}; }

  Unique<BYTE*, std::free> data;  // null if there is no such entry, or if it is damaged
  DWORD size = 0;
};

class qxZipArchive {
 public:
  // Closes what was open, even if it fails.
  bool Open(const wchar_t* path);
  void Close() { *this = {}; }
  bool IsOpen() const { return zip_ != nullptr; }

  // Names are compared without regard to the case of A to Z.
  SkinFile ReadFile(const wchar_t* name) const;

 private:
  struct Position {
    ULONGLONG offset;
    ULONGLONG number;
  };
  struct ZipCloser {
    void operator()(void* zip) const;
  };

  void ReadDirectory();

  std::unique_ptr<void, ZipCloser> zip_;
  // minizip would read the whole directory again for each name.
  std::map<std::string, Position> entries_;
};

}  // namespace qx
