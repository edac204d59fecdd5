/*
 * Builds the skin that the soak test runs on: a control tree, a script, styles and resources, tied
 * together by name. The controls refer to styles, scroll bars, tab pages and each other by name,
 * and the script builds its handlers from the same names. Those handlers keep objects for later
 * use and call the host, which gives the monkey its way into running events. Renaming a control
 * therefore means changing the script's list and the other places that look it up.
 */
#include "tests/soak/soak_skin.h"

namespace qxtest {
namespace {

// The names are used elsewhere: Furnish looks for 'menu' and 'hosted', and the script for 'list',
// 'node', 'item1' and 'item2'. Within the tree, the tabs name 'group' and 'hosted' as their pages,
// the splitter names the two panes beside it, and the lists name their scroll bars. The two
// statics without a name can still be reached by index through Any. A child's zorder is higher
// than that of the control around it.
constexpr char kControls[] = R"(
<menubar name='menu' style='states' itemstyle='face' itemfixleft='4' itemfixright='4' width='100' height='20'/>
<layout name='row' type='1' xspace='2' style='tile' top='20' horzanchor='2' height='24'>
  <button name='button' zorder='1' style='face' text='Go' autosize='true' graydisable='true' icon='dot' iconwidth='8' iconheight='8' height='20'/>
  <checkbox name='check' zorder='1' style='face' graydisable='true' width='30' height='20'/>
  <radio name='radio1' zorder='1' style='states' width='30' height='20'/>
  <radio name='radio2' zorder='1' style='states' width='30' height='20'/>
  <tabbutton name='tab1' zorder='1' style='face' tabpage='group' selected='true' hasclose='true' closestyle='states' closebtnx='-10' closebtnwidth='10' closebtnheight='20' width='40' height='20'/>
  <tabbutton name='tab2' zorder='1' style='face' tabpage='hosted' width='40' height='20'/>
  <rating name='rating' zorder='1' style='states' width='50' height='20'/>
  <static zorder='1' style='normal' text='unnamed' width='30' height='20'/>
</layout>
<edit name='edit' style='face' font='font' text='text' leftborder='2' topborder='2' rightborder='20' bottomborder='2' top='50' width='100' height='24'>
  <button name='clear' zorder='1' style='states' left='-20' width='20' height='24'/>
</edit>
<combobox name='combo' style='face' font='font' text='text' rightborder='20' left='110' top='50' width='90' height='24'/>
<progress name='progress' style='stretchhorz' progressstyle='stretch' left='210' top='50' width='60' height='24'/>
<slider name='slider' style='face' forestyle='stretchvert' thumbstyle='states' thumbwidth='20' thumbheight='20' maxpos='10' left='280' top='50' horzanchor='2' height='24'/>
<static name='panes' top='80' horzanchor='2' height='110'>
  <listbox name='list' zorder='1' style='face' itemstyle='face' itemheight='20' bordersize='2' vertscrollbar='bar1' width='150' vertanchor='2'>
    <scrollbar name='bar1' zorder='2' style='states' thumbstyle='face' arrowheight='15' left='-20' width='20' vertanchor='2'/>
  </listbox>
  <splitter name='splitter' zorder='1' style='states' firstpluginname='list' secondpluginname='items' firstminpixel='20' left='150' width='20' vertanchor='2'/>
  <listboxex name='items' zorder='1' style='face' itemstyle='face' vertscrollbar='bar2' left='170' horzanchor='2' vertanchor='2'>
    <impanelnode name='node' zorder='2' style='face' text='node' height='40'/>
    <checkbox name='item1' zorder='2' style='states' horzanchor='1' height='40'/>
    <static name='item2' zorder='2' horzanchor='2' height='40'><static zorder='3' style='label' text='unnamed'/></static>
    <scrollbar name='bar2' zorder='3' style='states' thumbstyle='face' arrowheight='15' left='-20' width='20' vertanchor='2'/>
  </listboxex>
</static>
<grouppanel name='group' style='tile' headstyle='face' headheight='25' top='200' width='150' height='90'>
  <layout name='flow' zorder='1' type='7' top='25' horzanchor='2' height='60'>
    <scrollbar name='bar3' zorder='2' vert='false' style='states' maxpos='50' page='10' arrowheight='15' width='120' height='25'/>
    <slider name='slider2' zorder='2' vert='true' style='states' maxpos='3' width='40' height='50'/>
  </layout>
</grouppanel>
<hwndobj name='hosted' left='200' top='200' width='60' height='40'/>
)";

// kept is a ring of 64: the 65th object overwrites the first, and references to removed objects
// stay until then. Before the first Keep, Pick yields undefined. The last loop assigns Handler to
// a global for every pair of name and event, such as w_button_BtnClick; the space after
// TbbSelected keeps the two joined strings from merging two events. storm is 0 except while
// Reenter raises it, so the loop in Handler normally does nothing.
constexpr char kScript[] = R"(
var kept = [], count = 0;
function Pick(n) { return kept[n % kept.length]; }
function Keep(value) { if (value && typeof value == 'object') kept[count++ % 64] = value; }
function Any(n) { return W().GetPluginAt(n % W().GetPluginCount()); }

function w_list_OnCreate(list) { for (var i = 0; i < 20; i++) list.InsertItem(-1, 'item ' + i); }
function w_node_OnCreate(node) { node.AppendItem($('item2')); node.AppendItem($('item1')); }
function OnSkinChange(old) { Keep(old); host.call('skin'); }

var names = 'w menu row button check radio1 tab1 tab2 rating edit clear combo slider list bar1 splitter items node item1 bar2 group bar3 hosted'.split(' ');
var events = ('ShowControl MouseIn MouseLeave MouseLDown MouseLUp KillFocus SetFocus BtnClick CkClick RadioClick TbbSelected ' +
    'TbbCloseClick Rated ComboList SliderChanged VScroll HScroll LbSelChanged LbExSelChanged ImpExpand GroupPaneExpand MenuPopup').split(' ');
var storm = 0;
function Handler(source, value) {
  Keep(source); Keep(value); host.call('');
  for (var i = 0; i < storm && source; ++i) source.visible = true;
}
for (var n in names) for (var e in events) this['w_' + names[n] + '_' + events[e]] = Handler;
)";

// The picture is 7 pixels wide and high, so parts of 2 on each side leave 3 in the middle. The
// mode is pasted in unescaped and must not contain a quote.
std::string ImageStyle(const std::string& mode) {
  return "<image state='all' picfile='dot' paintmode='" + mode +
         "' left_part='2' top_part='2' right_part='2' bottom_part='2'/>";
}

}  // namespace

SkinSource SoakSkin() {
  // The group 'face' combines an image, a border and text, and has a separate rect for the state
  // 'over'.
  std::string styles = "<group name='face'>" + ImageStyle("stretchpartall") +
                       "<rect state='all' bfill='false' bordertype='dot'/><rect state='over'/><text "
                       "state='all' font='font'/></group>";
  // Each group is named after its paint mode, and the controls use all five: 'stretchhorz' and
  // 'stretch' for the progress bar, 'stretchvert' for the slider, 'tile' for the row and 'normal'
  // for an unnamed static.
  for (const std::string mode : {"normal", "tile", "stretch", "stretchhorz", "stretchvert"}) {
    styles += "<group name='" + mode + "'>" + ImageStyle(mode) + "</group>";
  }
  // Designated initializers must follow the order in which the members are declared. The image,
  // the cursor and the file list share the name dot.bmp, and the window takes its region from
  // 'shape'. In the bitmap the largest colour value is 6 * 40 = 240, which fits in a byte.
  return {.controls = kControls,
          .script = kScript,
          .styles = styles,
          .resources =
              "<vkfont><font name='font' height='-12'/></vkfont><vkimage><image name='dot' "
              "value='dot.bmp'/></vkimage>"
              "<vkcursor><cursor name='cursor' value='dot.bmp'/></vkcursor>"
              "<vkrgn><rgn name='shape' type='halfroundrect' roundx='8' roundy='8'/></vkrgn>",
          .window =
              "width='400' height='300' style='white' rgn='shape' bordersize='3' captionheight='20' "
              "maxwidth='-1' maxheight='-1'",
          .plugins = "<plugin type='rating' dll='rating.dll' proc='CreateRating'/>",
          .files = {{"dot.bmp", BmpFile(7, 7, [](int x, int y) { return RGB(x * 40, y * 40, 0); })}}};
}

}  // namespace qxtest
