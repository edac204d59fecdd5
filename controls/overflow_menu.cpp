#include "controls/overflow_menu.h"

namespace qx {
namespace {

UniqueMenu CopyPopupMenu(HMENU source);

// The item's data and bitmap come along, since they are what an owner-drawn or a picture item shows.
void AppendCopy(HMENU source, int position, HMENU target) {
  MENUITEMINFOW item{};
  item.cbSize = sizeof item;
  item.fMask = MIIM_FTYPE | MIIM_ID | MIIM_STATE | MIIM_SUBMENU | MIIM_DATA | MIIM_BITMAP;
  if (!GetMenuItemInfoW(source, position, TRUE, &item)) return;
  item.fType &= ~MFT_BITMAP;
  item.fState &= MFS_CHECKED | MFS_DISABLED;

  Name text = MenuItemText(source, position);
  item.dwTypeData = text.data();
  if (!(item.fType & MFT_SEPARATOR)) item.fMask |= MIIM_STRING;
  UniqueMenu sub_menu = IsMenu(item.hSubMenu) ? CopyPopupMenu(item.hSubMenu) : nullptr;
  item.hSubMenu = sub_menu.get();
  if (InsertMenuItemW(target, position, TRUE, &item)) sub_menu.release();  // it is the target's now
}

// Empty if the source is no menu.
UniqueMenu CopyPopupMenu(HMENU source) {
  UniqueMenu copy(CreatePopupMenu());
  for (int i = 0, count = GetMenuItemCount(source); copy && i < count; ++i) AppendCopy(source, i, copy.get());
  return copy;
}

}  // namespace

Name MenuItemText(HMENU menu, int position) {
  Name text;
  GetMenuStringW(menu, position, text.data(), qxNameCapacity, MF_BYPOSITION);
  return text;
}

UniqueMenu BuildOverflowMenu(HMENU menu, int first) {
  UniqueMenu overflow(IsMenu(menu) ? CreatePopupMenu() : nullptr);
  for (int i = first, count = GetMenuItemCount(menu); overflow && i < count; ++i) {
    UniqueMenu copy = CopyPopupMenu(GetSubMenu(menu, i));
    const auto handle = reinterpret_cast<UINT_PTR>(copy.get());
    if (copy && AppendMenuW(overflow.get(), MF_POPUP, handle, MenuItemText(menu, i).c_str())) copy.release();
  }
  return overflow;
}

}  // namespace qx
