// What the gallery does. The library calls <window>_<control>_<Event> for each event, and the host
// calls OnCommand for each command of its menu.

var kTheme = "@theme@";
var kOtherTheme = kTheme == "light" ? "dark" : "light";
var kLogLimit = 200;
var kRoles = ["Analyst", "Designer", "Developer", "Manager"];

// The gallery's one window. Global code runs before winManager exists, so it is looked up when needed.
function Main() {
  return winManager.GetWindowAt(0);
}
function Get(name) {
  return Main().GetPluginByName(name);
}
function Show(control, visible) {
  control.visible = visible;
  Main().Redraw();
}
function Clock() {
  var now = new Date();
  var two = function (n) { return (n < 10 ? "0" : "") + n; };
  return two(now.getHours()) + ":" + two(now.getMinutes()) + ":" + two(now.getSeconds());
}

// Adds a line to the event log, keeps its last line in view, and repeats it in the status bar.
function Log(text) {
  var list = Get("log");
  var last = list.InsertItem(-1, Clock() + "    " + text);
  if (last >= kLogLimit) list.RemoveAt(0), --last;
  var shown = Math.floor(list.height / 26);
  var first = Math.max(0, last + 1 - shown);
  var bar = list.GetVertScrollBar();
  bar.pos = first;
  list.VScroll(1, first);
  var status = Get("status");
  status.text = text;
  status.Redraw();
}

// Repainting from an OnCreate would paint controls that are not yet complete, so this adds without Log.
function main_log_OnCreate(list) {
  list.InsertItem(-1, Clock() + "    Welcome. Everything here is drawn by the skin.");
}

function SwitchTheme() {
  winManager.ChangeSkin(winManager.qxGetSkinPath() + "gallery-" + kOtherTheme + ".zip");
}

// The colour of this theme's text, as a number. The two fields draw their text themselves, in the
// colour that their attribute gave them when the first skin built the window; a skin change keeps it.
function RGB(red, green, blue) { return red | green << 8 | blue << 16; }
var kTextColour = @text@;

// Called in the new skin's script, after a change.
function OnSkinChange(oldResources) {
  Get("name").textcolor = kTextColour;
  Get("role").textcolor = kTextColour;
  Log("Switched to the " + kTheme + " theme");
}

// The host's menu.
function OnCommand(id) {
  switch (id) {
    case 101: return main_save_BtnClick(Get("save"));
    case 102: return ResetProfile();
    case 103: return winManager.DestroyWindow(Main().hwnd);
    case 201: if (kTheme != "light") SwitchTheme(); return;
    case 202: if (kTheme != "dark") SwitchTheme(); return;
    case 203: return ToggleSidebar();
    case 301: return Show(Get("about"), true);
  }
}

function ResetProfile() {
  Get("name").text = "";
  var role = Get("role");
  role.text = kRoles[0];
  var volume = Get("volume");
  volume.pos = 50;
  main_volume_SliderChanged(volume, 50, 100);
  Log("Profile reset");
}

function ToggleSidebar() {
  var sidebar = Get("sidebar"), split = Get("split"), content = Get("content");
  var show = !sidebar.visible;
  sidebar.visible = show;
  split.visible = show;
  // Without its second pane the splitter leaves the content alone when the window is sized.
  split.secondplugin = show ? content : null;
  content.pos_left = show ? split.right : 0;
  content.Resize(0);
  Main().Redraw();
  Log(show ? "Sidebar shown" : "Sidebar hidden");
}

// The caption.
function main_theme_BtnClick(button) { SwitchTheme(); }
function main_minimize_BtnClick(button) { winManager.ShowWindow(button.hwnd, 6); }
function main_close_BtnClick(button) { winManager.DestroyWindow(button.hwnd); }

// The sidebar: each heading folds the list under it. The list starts shown, so the heading only takes
// the look of an open one: calling Expand here would repaint before every control had been created.
function Fold(node, list) {
  node.AppendItem(node.GetPluginByName(list));
  node.state = 0x100;
}
function main_peoplehead_OnCreate(node) { Fold(node, "people"); }
function main_fileshead_OnCreate(node) { Fold(node, "files"); }
function main_peoplehead_ImpExpand(node, shown) { Log((shown ? "Showing" : "Hiding") + " people"); }
function main_fileshead_ImpExpand(node, shown) { Log((shown ? "Showing" : "Hiding") + " recent files"); }

function main_files_OnCreate(list) {
  var files = ["Quarterly report.pdf", "Launch plan.docx", "Brand colours.png", "Budget 2027.xlsx",
               "Release notes.md", "Interview notes.txt", "Roadmap.pptx", "Team photo.jpg"];
  for (var i = 0; i < files.length; ++i) list.InsertItem(-1, files[i]);
}
function main_files_LbSelChanged(list, from, to) { Log("Opened " + list.GetItemText(to)); }

function main_people_LbExSelChanged(list, from, to) {
  Log("Selected " + to.GetPluginByName(to.name + "name").text);
}
function Rated(stars, value) {
  var person = stars.GetParent().GetPluginByName(stars.GetParent().name + "name").text;
  Log("Rated " + person + " " + value + (value == 1 ? " star" : " stars"));
}
function main_p1stars_Rated(stars, value) { Rated(stars, value); }
function main_p2stars_Rated(stars, value) { Rated(stars, value); }
function main_p3stars_Rated(stars, value) { Rated(stars, value); }
function main_p4stars_Rated(stars, value) { Rated(stars, value); }
function main_p5stars_Rated(stars, value) { Rated(stars, value); }
function main_p6stars_Rated(stars, value) { Rated(stars, value); }

// Buttons and choices.
function main_delete_OnCreate(button) { button.disable = true; }
function main_drafts_OnCreate(box) { box.checked = true; }
function main_locked_OnCreate(box) { box.checked = true; box.disable = true; }
function main_medium_OnCreate(radio) { radio.checked = true; }

function main_save_BtnClick(button) {
  var name = button.GetPluginByName("name").text;
  Log("Saved the profile of " + (name == "" ? "nobody" : name));
}
function main_share_BtnClick(button) { Log("Shared with the team"); }
function main_notify_CkClick(box, checked) { Log("Email " + (checked ? "on" : "off")); }
function main_drafts_CkClick(box, checked) { Log("Drafts " + (checked ? "saved as you type" : "saved by hand")); }
function SizeChosen(radio, checked) { if (checked) Log("Text size " + radio.text); }
function main_small_RadioClick(radio, checked) { SizeChosen(radio, checked); }
function main_medium_RadioClick(radio, checked) { SizeChosen(radio, checked); }
function main_large_RadioClick(radio, checked) { SizeChosen(radio, checked); }
function main_choices_GroupPaneExpand(panel, collapsed) { Log(collapsed ? "Folded the choices" : "Unfolded the choices"); }
function main_profile_GroupPaneExpand(panel, collapsed) { Log(collapsed ? "Folded the profile" : "Unfolded the profile"); }

// The profile.
function main_volume_SliderChanged(slider, pos, maxpos) {
  var value = slider.GetPluginByName("volumevalue");
  value.text = pos + "%";
  var meter = slider.GetPluginByName("meter");
  meter.position = pos;
  Main().Redraw();
}
function main_volume_MouseLUp(slider) { Log("Volume " + slider.pos + "%"); }

// The combo box shows a list under itself, which goes when it is used, or when the focus goes to a
// control other than the two.
function main_rolelist_OnCreate(list) {
  for (var i = 0; i < kRoles.length; ++i) list.InsertItem(-1, kRoles[i]);
}
function main_role_ComboList(combo) {
  var list = combo.GetPluginByName("rolelist");
  if (list.visible) return Show(list, false);
  list.pos_left = combo.left;
  list.pos_top = combo.bottom + 4;
  list.pos_width = combo.width;
  list.Resize(0);
  Show(list, true);
}
function main_rolelist_LbSelChanged(list, from, to) {
  var combo = list.GetPluginByName("role");
  combo.text = list.GetItemText(to);
  Show(list, false);
  Log("Role " + combo.text);
}
function main_role_KillFocus(combo, to) {
  var list = combo.GetPluginByName("rolelist");
  if (list.visible && (to == null || to.name != "rolelist")) Show(list, false);
}
function main_rolelist_KillFocus(list, to) {
  if (list.visible && (to == null || to.name != "role")) Show(list, false);
}

// The tabs.
function main_logtab_TbbSelected(tab, selected) { if (selected) Log("Showing the event log"); }
function main_charttab_TbbSelected(tab, selected) { if (selected) Log("Showing the activity"); }

function main_aboutok_BtnClick(button) { Show(button.GetParent(), false); }
