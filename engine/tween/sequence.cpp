#include "engine/tween/sequence.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>
#include <vector>

#include "engine/core/log.h"
#include "engine/tween/tween_core.h"
#include "engine/tween/tween_manager.h"

namespace engine {
namespace {

// The timeline behind a Sequence. Entries are kept by start time (ties in the order added); a pass
// moving forward visits them in that order and a pass moving back in reverse, so that tweens of one
// value played one after another leave the value of the latest one reached.
class SequenceCore final : public detail::TweenCore {
 public:
  struct Entry {
    double start = 0.0;
    std::shared_ptr<detail::TweenCore> tween;  // none for an interval or a callback
    std::function<void()> callback;
    double interval = 0.0;
    // Where on its own timeline the tween was last put; NaN until the sequence first reaches it.
    double lastLocal = std::numeric_limits<double>::quiet_NaN();
    bool fired = false;  // the callback ran since the playhead last passed it going forward

    double Span() const { return tween ? tween->Span() : interval; }
  };

  SequenceCore() { ease = Ease::Linear; }

  // Adds an entry and returns the start time of the entry added.
  void Add(Entry entry) {
    lastStart_ = entry.start;
    auto at = std::upper_bound(entries_.begin(), entries_.end(), entry.start,
                               [](double start, const Entry& e) { return start < e.start; });
    entries_.insert(at, std::move(entry));
    duration = static_cast<float>(Length());
  }

  double Length() const {
    double length = 0.0;
    for (const Entry& e : entries_) length = std::max(length, e.start + e.Span());
    return length;
  }
  double LastStart() const { return lastStart_; }

 protected:
  void Render(int iteration, float fraction) override {
    double length = Length();
    double position = static_cast<double>(fraction) * length;
    if (iteration != lastIteration_) {
      if (lastIteration_ >= 0) {
        // Play out the loop that just ended, then, when restarting, put everything back at its start.
        MoveTo(Forward(lastIteration_) ? length : 0.0);
        if (loopType == LoopType::Restart) Rewind();
      }
      lastIteration_ = iteration;
    }
    MoveTo(position);
  }

  void Abandon() override {
    finished = true;
    for (Entry& e : entries_)
      if (e.tween) e.tween->Abandon();
  }

  void OnEnded() override {
    for (Entry& e : entries_)
      if (e.tween) e.tween->Stop();
  }

 private:
  bool Forward(int iteration) const { return loopType != LoopType::Yoyo || iteration % 2 == 0; }

  void MoveTo(double position) {
    if (position >= position_) {
      for (size_t i = 0; i < entries_.size() && !finished; ++i) {
        Entry& e = entries_[i];
        if (position < e.start) break;
        if (e.callback) {
          if (!e.fired) {
            e.fired = true;
            auto callback = e.callback;
            callback();
          }
          continue;
        }
        if (!Playable(e)) continue;
        double span = e.tween->Span();
        double local = std::min(position - e.start, span);
        if (local == e.lastLocal) continue;
        bool reachedEnd = local >= span && !(e.lastLocal >= span);
        e.lastLocal = local;
        auto tween = e.tween;
        tween->Goto(local);
        if (reachedEnd) tween->NestedReachedEnd();
      }
    } else {
      for (size_t i = entries_.size(); i-- > 0 && !finished;) {
        Entry& e = entries_[i];
        if (e.callback) {
          if (position < e.start) e.fired = false;
          continue;
        }
        if (!Playable(e) || std::isnan(e.lastLocal)) continue;
        double local = std::clamp(position - e.start, 0.0, e.tween->Span());
        if (local == e.lastLocal) continue;
        e.lastLocal = local;
        auto tween = e.tween;
        tween->Goto(local);
      }
    }
    position_ = position;
  }

  // Puts every tween that has moved back to its start, latest first, and re-arms the callbacks.
  void Rewind() {
    for (size_t i = entries_.size(); i-- > 0;) {
      Entry& e = entries_[i];
      e.fired = false;
      if (!Playable(e) || std::isnan(e.lastLocal) || e.lastLocal == 0.0) continue;
      e.lastLocal = 0.0;
      auto tween = e.tween;
      tween->Goto(0.0);
    }
    position_ = 0.0;
  }

  // A tween entry that may still be played: not killed, and its target (if any) alive.
  bool Playable(Entry& e) {
    if (!e.tween || e.tween->finished) return false;
    if (e.tween->TargetGone()) {
      e.tween->Stop();
      return false;
    }
    return true;
  }

  std::vector<Entry> entries_;
  double lastStart_ = 0.0;
  double position_ = 0.0;
  int lastIteration_ = -1;
};

SequenceCore& CoreOf(const std::shared_ptr<detail::TweenCore>& core) {
  return static_cast<SequenceCore&>(*core);
}

// Takes a tween out of its own playing so a sequence can drive it; false (logged) when it can't join.
bool Adopt(const std::shared_ptr<detail::TweenCore>& core, const detail::TweenCore& into) {
  if (!core) return false;
  if (core.get() == &into || core->nested || core->finished) {
    Log::Error("A tween can join one sequence only, and only while it is running");
    return false;
  }
  core->nested = true;
  core->elapsed = 0.0;
  core->begun = false;
  return true;
}

}  // namespace

Sequence::Sequence() : Tween(std::make_shared<SequenceCore>()) {
  TweenManager::Current().Add(core_);
}

Sequence& Sequence::Append(Tween tween) {
  return Insert(static_cast<float>(CoreOf(core_).Length()), tween);
}

Sequence& Sequence::Join(Tween tween) {
  return Insert(static_cast<float>(CoreOf(core_).LastStart()), tween);
}

Sequence& Sequence::Insert(float time, Tween tween) {
  if (!Adopt(tween.Core(), *core_)) return *this;
  SequenceCore::Entry entry;
  entry.start = std::max(0.0f, time);
  entry.tween = tween.Core();
  CoreOf(core_).Add(std::move(entry));
  return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
  SequenceCore::Entry entry;
  entry.start = CoreOf(core_).Length();
  entry.interval = std::max(0.0f, seconds);
  CoreOf(core_).Add(std::move(entry));
  return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> callback) {
  return InsertCallback(static_cast<float>(CoreOf(core_).Length()), std::move(callback));
}

Sequence& Sequence::InsertCallback(float time, std::function<void()> callback) {
  SequenceCore::Entry entry;
  entry.start = std::max(0.0f, time);
  entry.callback = callback ? std::move(callback) : [] {};
  CoreOf(core_).Add(std::move(entry));
  return *this;
}

}  // namespace engine
