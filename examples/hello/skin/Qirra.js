// <window>_<control>_<event>: called before the host hears of the event.
function main_hello_BtnClick(button) {
  var greeting = button.GetParent().GetPluginByName("greeting");
  greeting.text = "Hello, world!";
  greeting.Redraw();
}
