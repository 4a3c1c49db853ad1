#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/rx/disposable.h"

namespace engine {

// A progression event as the publisher's analytics receives it.
struct ProgressionEvent {
  // A level or step began, or a level ended.
  enum class Kind { Started, Finished };

  Kind kind = Kind::Started;
  // The texts of a start (one or three), or the level label of a finish.
  std::vector<std::string> texts;
  bool completed = false;
  int32_t score = 0;

  bool operator==(const ProgressionEvent&) const = default;
};

// The publisher's consent and analytics SDK, as a stand-in for the desktop: it initialises on the
// first frame after it is first used and reports the two consent flags then; progression events are
// logged and recorded (for tests).
class Publisher {
 public:
  // Receives the two consent flags.
  using InitFinishedHandler = std::function<void(bool adConsent, bool analyticsConsent)>;

  // Calls `handler` with the consent flags when initialisation finishes, or at once when it already has.
  static Disposable OnInitFinished(InitFinishedHandler handler);
  // True once initialisation has finished (it never returns to false).
  static bool IsInitialized();

  // A level or step began: with one text (the level label) or three (label, step, sub-step).
  static void GameStarted(const std::string& text1);
  static void GameStarted(const std::string& text1, const std::string& text2, const std::string& text3 = "");
  // A level ended.
  static void GameFinished(bool completed, int32_t score, const std::string& levelLabel);

  // The events of this application run, in order.
  static const std::vector<ProgressionEvent>& Events();
  static void ClearEvents();
  // The flags the initialisation reports (both false unless set); for tests.
  static void SetConsent(bool adConsent, bool analyticsConsent);
};

}  // namespace engine
