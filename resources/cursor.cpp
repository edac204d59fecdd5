#include <span>

#include "core/skin/skin.h"
#include "core/support/xml_attributes.h"
#include "core/window/class_cursors.h"
#include "resources/factory.h"
#include "resources/res_base.h"

namespace qx {
namespace {

// clang-format off
constexpr auto kMembers = DispatchTable(
    Method<&qxCursor::GetType>(L"GetType", 0xF02),
    Method<&qxCursor::LoadCursor>(L"LoadCursor", 0xF30),
    Property<&qxCursor::get_hCursor, &qxCursor::put_hCursor>(L"hCursor", 0xF31),
    Property<&qxCursor::get_value, &qxCursor::put_value>(L"value", 0xF32));
// clang-format on
constexpr qxDispatchMap kMap{&ResBaseDispatchMap, kMembers.data()};

// A window's class may be showing the handle.
using ClassCursor = Unique<HCURSOR, DestroyClassCursor>;

// A file of that content in the temporary folder, for a scope.
class TemporaryFile : Scoped {
 public:
  explicit TemporaryFile(std::span<const BYTE> content) {
    wchar_t folder[MAX_PATH];
    const DWORD length = GetTempPathW(MAX_PATH, folder);
    made_ = length > 0 && length < MAX_PATH && GetTempFileNameW(folder, L"CUR", 0, path_);
    if (!made_) return;
    const UniqueFile file = OwnFile(CreateFileW(path_, GENERIC_READ | GENERIC_WRITE, FILE_SHARE_WRITE,
                                                nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
    DWORD written = 0;
    whole_ = file && WriteFile(file.get(), content.data(), content.size(), &written, nullptr) &&
             written == content.size();
  }
  ~TemporaryFile() {
    if (made_) DeleteFileW(path_);
  }

  // Null if the file could not be written.
  const wchar_t* path() const { return whole_ ? path_ : nullptr; }

 private:
  wchar_t path_[MAX_PATH] = {};
  bool made_ = false;
  bool whole_ = false;
};

class Cursor final : public Resource<qxCursor> {
 public:
  const qxDispatchMap* QX_CALL GetDispatchMap() override { return &kMap; }

  const wchar_t* QX_CALL get_value() override { return value_.c_str(); }
  void QX_CALL put_value(const wchar_t* value) override { value_ = value; }
  HCURSOR QX_CALL get_hCursor() override { return handle_.get(); }
  void QX_CALL put_hCursor(HCURSOR value) override {
    if (value != handle_.get()) handle_.reset(value);
  }

  HCURSOR QX_CALL LoadCursor(const wchar_t* path) override {
    if (IsEmpty(path)) return nullptr;
    handle_.reset(static_cast<HCURSOR>(
        LoadImageW(nullptr, path, IMAGE_CURSOR, 0, 0, LR_LOADFROMFILE | LR_DEFAULTSIZE)));
    put_value(path);
    return handle_.get();
  }

 private:
  // Windows reads .cur and .ani only from files.
  void Load(const qxXmlElement* element) override {
    GetAttrName(element, L"value", value_);
    const SkinFile entry = ReadSkinFile(value_.c_str());
    if (entry.size > 0) LoadCursor(TemporaryFile(entry.bytes()).path());
  }
  void OnEnded() noexcept override { handle_.reset(); }

  Name value_;
  ClassCursor handle_;
};

}  // namespace

qxResBase* MakeCursor() { return Make<Cursor>(); }

}  // namespace qx
