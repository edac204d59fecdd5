var greeting = 'Grüße, 𝄞';

function Eval(code) {
  try { host.answer(String(eval(code))); } catch (e) { host.answer('error'); }
}
