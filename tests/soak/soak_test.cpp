// Seeded abuse, best run in the checked build. The environment can make it longer:
//   QX_SOAK_STEPS, QX_SOAK_SKINS   how much
//   QX_SOAK_SEED                   the first round's seed; each round takes the next, and prints it first
//   QX_SOAK_VERBOSE                print each step too
#include <cstdio>
#include <cstdlib>

#include "tests/soak/monkey.h"
#include "tests/soak/soak_skin.h"
#include "tests/support/box_closer.h"
#include "tests/support/crash_report.h"

namespace qxtest {
namespace {

constexpr int kStepsPerRound = 250;

int Setting(const char* name, int fallback) {
  const char* text = std::getenv(name);
  return text ? std::atoi(text) : fallback;
}

// Runs rounds, each with a library of its own, until they have done `amount` between them or one fails.
// The fixture looks for lost memory after each.
void Soak(int amount, const std::function<int(Random&, HangWatch&)>& round) {
  HangWatch watch;
  for (unsigned seed = Setting("QX_SOAK_SEED", 1); amount > 0 && !testing::Test::HasFailure(); ++seed) {
    std::printf("seed %u\n", seed);
    Random random(seed);
    const int objects = CountGdiObjects();
    amount -= round(random, watch);
    if (CountGdiObjects() <= objects) continue;

    // The system has caches that fill as they are used, and a round run again can fill them further,
    // as its timing differs. Once the round has run twice, a leak still grows with every repeat, and a
    // cache no more.
    round(random = Random(seed), watch);
    const int filled = CountGdiObjects();
    for (int again = 0; again < 3; ++again) round(random = Random(seed), watch);
    EXPECT_LT(CountGdiObjects(), filled + 3) << "GDI objects were lost";
  }
}

std::string MutateXml(std::string xml, Random& random) {
  const auto anywhere = [&](const char* mark) {
    return std::min(xml.find(mark, random.Below(xml.size())), xml.size() - 1);
  };
  for (int edits = 1 + random.Below(12); edits > 0 && xml.size() > 2; --edits) {
    const int choice = random.Below(20);
    if (choice < 15) {
      const size_t start = anywhere("='") + 2, other = anywhere("='") + 2;
      if (std::max(start, other) >= xml.size()) continue;
      const std::string value =
          choice < 11 ? random.Number() : xml.substr(other, xml.find('\'', other) - other);
      xml.replace(start, xml.find('\'', start) - start, value);
    } else if (choice < 18) {
      const size_t start = anywhere("<");
      const std::string tag = xml.substr(start, xml.find('>', start) + 1 - start);
      xml.insert(anywhere("<"), tag);
    } else if (choice == 18) {
      xml.erase(anywhere(" "), random.Below(30));
    } else {
      xml[random.Below(xml.size())] = random.From("<>/='\"&#;!?[ ");
    }
  }
  return xml;
}

std::string MutateBytes(std::string bytes, Random& random) {
  for (int edits = 1 + random.Below(4); edits > 0; --edits) {
    // An archive's directory is at its end, and a picture's header at its start.
    const size_t near_edge = random.Below(std::min<size_t>(bytes.size(), 200));
    const size_t at = random.OneIn(3)   ? random.Below(bytes.size())
                      : random.OneIn(2) ? near_edge
                                        : bytes.size() - 1 - near_edge;
    bytes[at] = random.OneIn(3) ? 0xFF : random.Below(256);
  }
  return random.OneIn(10) ? bytes.substr(0, random.Below(bytes.size())) : bytes;
}

TEST(Soak, RandomInputCallsAndHandlers) {
  const SkinSource skin = SoakSkin();
  const SkinFile other(skin);
  Soak(Setting("QX_SOAK_STEPS", 3000), [&](Random& random, HangWatch& watch) {
    Host host(skin);
    Monkey monkey(host, random, other.path());
    int steps = 0;
    for (; steps < kStepsPerRound && qxGetResManager(); ++steps) {
      watch.Reset();
      monkey.Step();
    }
    return steps;
  });
}

TEST(Soak, MutatedSkins) {
  const SkinSource skin = SoakSkin();
  const BoxCloser closer;
  Soak(Setting("QX_SOAK_SKINS", 40), [&](Random& random, HangWatch& watch) {
    watch.Reset();
    Entries entries = skin.AllEntries();
    const int choice = random.Below(10);
    if (choice < 7) entries["config.xml"] = Utf16File(MutateXml(skin.Config(), random));
    if (choice == 7) entries["dot.bmp"] = MutateBytes(entries["dot.bmp"], random);
    const std::string archive = Zip(entries, random.OneIn(2));
    const TempFile other(MutateBytes(archive, random));
    Host host(Archive{choice > 7 ? MutateBytes(archive, random) : archive});
    Monkey monkey(host, random, other.path());
    host.Pump();
    for (int step = 0; step < 10; ++step) monkey.Step();
    host.manager()->ChangeSkin(other.path());
    return 1;
  });
}

}  // namespace
}  // namespace qxtest
