#pragma once

#include <random>

#include "tests/support/host.h"

namespace qxtest {

class Random {
 public:
  explicit Random(unsigned seed) : engine_(seed) {}

  int Below(size_t limit) { return engine_() % limit; }
  bool OneIn(int count) { return Below(count) == 0; }
  const auto& From(const auto& choices) { return choices[Below(std::size(choices))]; }
  // As text, and often at an edge of its type.
  std::string Number();

 private:
  std::mt19937 engine_;
};

// Plays a careless user, script and host at once, also from inside the library's events.
class Monkey {
 public:
  Monkey(Host& host, Random& random, const wchar_t* other_skin);
  ~Monkey();

  void Step();

 private:
  void Furnish();
  void Input();
  void CallMember();
  void Misdeed();
  void Reenter();
  void MaybeInterfere(int one_in);
  std::optional<LRESULT> OnMessage(UINT message);

  qxPlugin* AnyPlugin();
  std::string Argument(qxVarType type);
  void Run(const std::string& code);

  Host& host_;
  Random& random_;
  const wchar_t* other_skin_;
  const bool verbose_;
  int depth_ = 0;
  int budget_ = 0;  // of interferences in this step: each brings events of its own
  bool storming_ = false;
  bool nesting_skins_ = false;
  std::vector<HMENU> menus_;
};

}  // namespace qxtest
