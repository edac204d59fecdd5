#include "qx/controls/splitter.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "controls/factory.h"
#include "controls/layout_values.h"
#include "core/plugin/control.h"

namespace qx {
namespace {

// clang-format off
constexpr auto kMembers = DispatchTable(
    Property<&qxSplitter::get_firstminpixel, &qxSplitter::put_firstminpixel>(L"firstminpixel", 1),
    Property<&qxSplitter::get_secondminpixel, &qxSplitter::put_secondminpixel>(L"secondminpixel", 2),
    Property<&qxSplitter::get_firstplugin, &qxSplitter::put_firstplugin>(L"firstplugin", 3),
    Property<&qxSplitter::get_secondplugin, &qxSplitter::put_secondplugin>(L"secondplugin", 4),
    BoolProperty<&qxSplitter::get_vert, &qxSplitter::put_vert>(L"bvert", 5),
    BoolProperty<&qxSplitter::get_dockfirst, &qxSplitter::put_dockfirst>(L"dockfirst", 6),
    Method<&qxSplitter::Resize>(L"Resize", 0xE33),
    Method<&qxSplitter::MoveHorz>(L"MoveHorz", 7),
    Method<&qxSplitter::MoveVert>(L"MoveVert", 8));
// clang-format on
constexpr qxDispatchMap kMap{&qxPluginDispatchMap, kMembers.data()};

// Inverts every other pixel of a part of the window, so a second call undoes the first. It goes through
// the screen's device context to show over native children too.
void InvertHalftone(HWND hwnd, const RECT& rect) {
  if (IsEmpty(rect)) return;
  static constexpr WORD kRows[] = {0x5555, 0xAAAA, 0x5555, 0xAAAA, 0x5555, 0xAAAA, 0x5555, 0xAAAA};
  const UniqueBrush brush(CreatePatternBrush(UniqueBitmap(CreateBitmap(8, 8, 1, 1, kRows)).get()));
  const ClientDc screen(nullptr);
  const Selection selection(screen.get(), brush.get());
  const RECT place = Offset(rect, TopLeft(WindowRect(hwnd)));
  PatBlt(screen.get(), place.left, place.top, Width(place), Height(place), PATINVERT);
}

int NearestPercentage(int part, int whole) {
  return whole > 0 ? Truncate(std::round(100.0 * part / whole)) : 0;
}

// Makes a pane that starts at `start` reach to `end`, through whichever layout value its anchor heeds.
void SetExtent(qxPlugin& pane, const Axis& axis, int start, int end, const RECT& parent) {
  LayoutSpan span = SpanOf(pane, axis);
  switch (span.anchor) {
    case qxAnchorPixels: span.size = end - start; break;
    case qxAnchorPercent: span.size = NearestPercentage(end - start, axis.Size(parent)); break;
    case qxAnchorFarEdge: span.end = parent.*axis.end - end; break;
  }
  SetSpan(pane, axis, span);
}

class Splitter final : public Control<qxSplitter> {
 public:
  const qxDispatchMap* QX_CALL GetDispatchMap() override { return &kMap; }

  int QX_CALL get_firstminpixel() override { return first_minimum_; }
  void QX_CALL put_firstminpixel(int value) override { first_minimum_ = value; }
  int QX_CALL get_secondminpixel() override { return second_minimum_; }
  void QX_CALL put_secondminpixel(int value) override { second_minimum_ = value; }
  qxPlugin* QX_CALL get_firstplugin() override { return first_; }
  void QX_CALL put_firstplugin(qxPlugin* value) override { first_ = LinkTo(value); }
  qxPlugin* QX_CALL get_secondplugin() override { return second_; }
  void QX_CALL put_secondplugin(qxPlugin* value) override { second_ = LinkTo(value); }
  BOOL QX_CALL get_vert() override { return vertical_; }
  void QX_CALL put_vert(BOOL value) override { vertical_ = value; }
  BOOL QX_CALL get_dockfirst() override { return dock_first_; }
  void QX_CALL put_dockfirst(BOOL value) override { dock_first_ = value; }
  void QX_CALL MoveHorz(int delta) override { Move(kHorizontal, delta); }
  void QX_CALL MoveVert(int delta) override { Move(kVertical, delta); }

  int QX_CALL LoadAttributes() override {
    Bind(L"firstminpixel", first_minimum_);
    Bind(L"secondminpixel", second_minimum_);
    Bind(L"firstpluginname", first_name_, qxPropText);
    Bind(L"secondpluginname", second_name_, qxPropText);
    BindFlag(L"vert", vertical_);
    BindFlag(L"dockfirst", dock_first_);
    return 0;
  }

  int QX_CALL OnCreate() override {
    put_firstplugin(GetPluginByName(first_name_.c_str()));
    put_secondplugin(GetPluginByName(second_name_.c_str()));
    return 0;
  }

  // A pane may be the parent, the bar itself or another splitter, and so resize the bar in its turn.
  void QX_CALL Resize(const RECT* parent_rect) override {
    const PluginPin pin(this);
    // The base's Resize below is part of the same pass, so its loop leaves the panes placed here.
    const qxItemBase::ResizePass pass(ItemOf(this), true);
    const bool places_panes = CanPlacePanes() && !placing_panes_;
    const PluginPin first_pin(places_panes ? first_.get() : nullptr),
        second_pin(places_panes ? second_.get() : nullptr);
    if (places_panes) {
      const FlagScope placing(placing_panes_);
      const RECT frame = parent_rect ? *parent_rect : RectOf(*GetParent());
      if (dock_first_) {
        FollowFirst(*first_, *second_, frame);
      } else {
        FollowSecond(*first_, *second_, frame, parent_rect);
      }
    }
    Control::Resize(parent_rect);
    // The bar went where the pane that it follows was: should that one move yet, so does the bar.
    qxPlugin* followed = dock_first_ ? first_.get() : second_.get();
    if (places_panes && followed && !ended()) ItemOf(this)->PlacedFrom(*followed);
  }

  int QX_CALL OnMouseLeave(POINT*) override { return Show(qxStateNormal); }

  int QX_CALL OnMouseLDown(POINT* point) override {
    if (!HasPanes() || !Contains(rect(), point)) return 0;
    const PluginPin pin(this);
    HideGhost();
    grip_ = *point;
    ghost_ = {};
    dragging_ = true;
    SetCapture();
    return Show(qxStatePress);
  }

  int QX_CALL OnMouseMove(POINT* point) override {
    const PluginPin pin(this);
    if (HasPanes() && get_state() == qxStateNormal) Show(qxStateOver);
    if (dragging_ && HasPanes() && point) MoveGhost(Travel(*point));
    return 0;
  }

  int QX_CALL OnMouseLUp(POINT* point) override {
    // A drag must end, and give the mouse back, even if it has lost a pane.
    if (!HasPanes() && !dragging_) return 0;
    const PluginPin pin(this);
    if (std::exchange(dragging_, false)) {
      HideGhost();
      ReleaseCapture();
      if (HasPanes() && point) Move(axis(), -Limited(Travel(*point)));
    }
    put_state(qxStateNormal);
    // Without a window the call would repaint the whole desktop.
    if (get_hwnd()) InvalidateRect(get_hwnd(), nullptr, TRUE);
    return 0;
  }

 private:
  void OnEnded() noexcept override {
    HideGhost();
    dragging_ = false;
  }

  // The paint would wipe the ghost out, and inverting it at the next move would then leave a mark.
  void Draw(const Canvas& canvas) override {
    HideGhost();
    Control::Draw(canvas);
  }

  const Axis& axis() const { return vertical_ ? kVertical : kHorizontal; }
  bool HasPanes() const { return first_ && second_; }
  bool CanPlacePanes() { return HasPanes() && GetParent(); }

  // The drag, as distances from the bar's place towards the second pane.
  int Travel(POINT pointer) const { return pointer.*axis().coordinate - grip_.*axis().coordinate; }
  int LeastTravel() { return RectOf(*first_).*axis().start + first_minimum_ - rect().*axis().start; }
  int MostTravel() { return RectOf(*second_).*axis().end - second_minimum_ - rect().*axis().end; }

  // A second pane that is too small already does not push back a bar that is dragged away from it.
  int Limited(int travel) {
    if (travel < LeastTravel()) return LeastTravel();
    return travel > 0 ? std::min(travel, MostTravel()) : travel;
  }

  // At a limit the ghost keeps the thickness that it had, which is none before its first showing.
  void MoveGhost(int travel) {
    RECT ghost = rect();
    LONG &start = ghost.*axis().start, &end = ghost.*axis().end;
    if (travel < LeastTravel()) {
      start += LeastTravel();
      end = start + axis().Size(ghost_);
    } else if (travel > MostTravel()) {
      end += MostTravel();
      start = end - axis().Size(ghost_);
    } else {
      start += travel;
      end += travel;
    }
    if (ghost_shown_ && EqualRect(&ghost, &ghost_)) return;
    HideGhost();
    ghost_ = ghost;
    ghost_shown_ = true;
    InvertHalftone(get_hwnd(), ghost_);
  }

  void HideGhost() {
    if (std::exchange(ghost_shown_, false)) InvertHalftone(get_hwnd(), ghost_);
  }

  // Each of the three goes where the one before it has really ended up, which a percentage or a pane's
  // own Resize may have changed.
  void Move(const Axis& along, int delta) {
    if (!CanPlacePanes()) return;
    qxPlugin &first = *first_, &second = *second_;
    const PluginPin pin(this), first_pin(&first), second_pin(&second);
    const FlagScope placing(placing_panes_);
    // Like the parent's Resize, this places its children, and the splitters among the panes that place
    // theirs in turn leave those that have been placed already. So for panes of another parent: bars that
    // lie inside a pane would otherwise each place it again, from inside every placing of it.
    qxItemBase* const parent = ItemOf(GetParent());
    qxItemBase *const first_parent = ItemOf(first.GetParent()), *const second_parent =
                                                                    ItemOf(second.GetParent());
    const qxItemBase::ResizePass pass(parent, false);
    const qxItemBase::ResizePass first_pass(first_parent == parent ? nullptr : first_parent, false);
    const qxItemBase::ResizePass second_pass(
        second_parent == parent || second_parent == first_parent ? nullptr : second_parent, false);
    const RECT frame = RectOf(*GetParent()), before = RectOf(first);
    const int thickness = along.Size(rect()), far_edge = RectOf(second).*along.end;

    SetExtent(first, along, before.*along.start, before.*along.end - delta, frame);
    PlaceChild(first, nullptr);

    LayoutSpan bar = SpanOf(*this, along);
    if (std::exchange(bar.anchor, qxAnchorPixels) != qxAnchorPixels) bar.size = thickness;
    bar.start = RectOf(first).*along.end - frame.*along.start;
    SetSpan(*this, along, bar);
    Control::Resize(nullptr);
    if (ended() || HasEnded(&second)) return;

    const int near_edge = rect().*along.end;
    const int offset = std::max<int>(near_edge - frame.*along.start, 0);
    const bool from_far_edge = SpanOf(second, along).start < 0;
    SetStart(second, along, from_far_edge ? std::min(offset - along.Size(frame), 0) : offset);
    SetExtent(second, along, near_edge, far_edge, frame);
    PlaceChild(second, nullptr);
  }

  // The second pane is left for the parent to resize.
  void FollowFirst(qxPlugin& first, qxPlugin& second, const RECT& frame) {
    const int start = RectOf(first).*axis().end - frame.*axis().start;
    SetStart(*this, axis(), start);
    SetStart(second, axis(), start + axis().Size(rect()));
    if (SpanOf(second, axis()).anchor != qxAnchorPercent) return;
    const RECT pane = RectOf(second);
    SetExtent(second, axis(), pane.*axis().start, pane.*axis().end, frame);
  }

  void FollowSecond(qxPlugin& first, qxPlugin& second, const RECT& frame, const RECT* parent_rect) {
    const Axis& along = axis();
    const int near_edge = RectOf(first).*along.start, thickness = along.Size(rect());
    PlaceChild(second, parent_rect);
    if (ended() || HasEnded(&first)) return;
    const int bar_edge = RectOf(second).*along.start - thickness;
    SetStart(*this, along, bar_edge - frame.*along.start);
    SetExtent(first, along, near_edge, bar_edge, frame);
    // The first pane usually comes before the bar, and has been resized already with its old size.
    PlaceChild(first, parent_rect);
  }

  Name first_name_, second_name_;
  int first_minimum_ = 0, second_minimum_ = 0;
  Link<qxPlugin> first_, second_;
  BOOL vertical_ = FALSE, dock_first_ = FALSE;
  bool placing_panes_ = false;
  bool dragging_ = false, ghost_shown_ = false;
  POINT grip_{};  // where the button went down
  RECT ghost_{};  // where the drag has taken the bar so far
};

}  // namespace

qxPlugin* MakeSplitter() { return MakeControl<Splitter>(); }

}  // namespace qx
