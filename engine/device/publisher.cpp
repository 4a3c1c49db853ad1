/*
 * Imitates a publisher SDK with state held per application run. The static Publisher methods reach
 * that state through Sdk(); the first Update phase it sees marks it initialised and sends the
 * consent flags to the waiting subscribers. Progression calls are logged and appended to the event
 * list, whether or not initialisation has finished.
 */
#include "engine/device/publisher.h"

#include <utility>

#include "engine/core/application.h"
#include "engine/core/log.h"
#include "engine/rx/subject.h"

namespace engine {
namespace {

struct Consent {
  bool ad = false;
  bool analytics = false;
};

// The SDK's state for one application run. It finishes initialising in the update phase of the first
// frame in which it exists.
class PublisherSdk final : public Subsystem {
 public:
  void OnPhase(FramePhase phase) override {
    if (phase != FramePhase::Update || initialized_) return;
    // Set before the handlers run, so one that subscribes again from inside its call is answered
    // at once instead of waiting for a notification that will not be repeated.
    initialized_ = true;
    Log::Info("Publisher SDK initialised: ad consent {0}, analytics consent {1}", consent_.ad,
              consent_.analytics);
    initFinished_.OnNext(consent_);
  }

  Disposable Subscribe(Publisher::InitFinishedHandler handler) {
    if (initialized_) {
      handler(consent_.ad, consent_.analytics);
      // The handler has already had its single call, so there is nothing left to cancel.
      return {};
    }
    return initFinished_.Subscribe(
        [handler = std::move(handler)](const Consent& c) { handler(c.ad, c.analytics); });
  }

  void Record(ProgressionEvent event) { events_.push_back(std::move(event)); }

  bool initialized_ = false;
  Consent consent_;
  std::vector<ProgressionEvent> events_;

 private:
  Subject<Consent> initFinished_;
};

PublisherSdk& Sdk() {
  return Application::Current().System<PublisherSdk>();
}

// Logs the texts quoted and separated by commas, then moves them into the event; the joined line
// must therefore be built first.
void Started(std::vector<std::string> texts) {
  std::string joined;
  for (const std::string& text : texts) joined += (joined.empty() ? "\"" : ", \"") + text + "\"";
  Log::Info("Publisher game started: {0}", joined);
  Sdk().Record({ProgressionEvent::Kind::Started, std::move(texts), false, 0});
}

}  // namespace

Disposable Publisher::OnInitFinished(InitFinishedHandler handler) {
  // Calling an empty std::function throws, so it is dropped here instead of failing later during
  // the frame.
  if (!handler) return {};
  return Sdk().Subscribe(std::move(handler));
}

bool Publisher::IsInitialized() {
  return Sdk().initialized_;
}

void Publisher::GameStarted(const std::string& text1) {
  Started({text1});
}

void Publisher::GameStarted(const std::string& text1, const std::string& text2, const std::string& text3) {
  // Always records three texts, even if the third is empty.
  Started({text1, text2, text3});
}

void Publisher::GameFinished(bool completed, int32_t score, const std::string& levelLabel) {
  Log::Info("Publisher game finished: completed {0}, score {1}, level \"{2}\"", completed, score, levelLabel);
  Sdk().Record({ProgressionEvent::Kind::Finished, {levelLabel}, completed, score});
}

const std::vector<ProgressionEvent>& Publisher::Events() {
  return Sdk().events_;
}

void Publisher::ClearEvents() {
  Sdk().events_.clear();
}

void Publisher::SetConsent(bool adConsent, bool analyticsConsent) {
  // Flags set after initialisation reach later subscribers only; handlers already called are not
  // called again.
  Sdk().consent_ = {adConsent, analyticsConsent};
}

}  // namespace engine
