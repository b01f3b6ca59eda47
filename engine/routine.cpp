/*
 * Records what a coroutine waits for in its promise, where the scene's runRoutines reads it each
 * frame.
 */
#include "engine/routine.hpp"

#include "engine/component.hpp"
#include "engine/object.hpp"
#include "engine/scene.hpp"
#include "engine/time.hpp"

namespace routine_detail {
void Awaiter::await_suspend(Routine::Handle h) const noexcept {
  auto& p = h.promise();
  p.waitKind = kind;
  // A routine is skipped while this equals the current frame, so even a zero wait resumes on a
  // later one.
  p.suspendedFrame = Time::frameCount();
  if (kind == Routine::WaitKind::GameTime) p.wakeAt = Time::time() + seconds;
  if (kind == Routine::WaitKind::RealTime) p.wakeAt = Time::realtime() + seconds;
  p.until = until;
}
}  // namespace routine_detail

void Component::startRoutine(Routine routine) {
  Routine::Handle h = routine.release();
  if (!h) return;
  // Set before addRoutine, which resumes the coroutine at once.
  h.promise().owner = object().id();
  h.promise().suspendedFrame = Time::frameCount();
  object().scene().addRoutine(h);
}
