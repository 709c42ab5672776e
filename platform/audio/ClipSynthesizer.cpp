/*
 * Works through a queue of clips and makes their samples a slice at a time, on a worker thread or,
 * where there is none, in Slice on the caller's thread. The mutex guards the queue and the stop
 * flag but is not held while samples are made, so Request does not wait for a slice. Each turn
 * takes whatever clip is in front, so an urgent one gets in between two slices of another.
 */
#include "platform/audio/ClipSynthesizer.hpp"

#include <algorithm>

#include "platform/audio/AudioClip.hpp"

namespace Halden {
namespace {
// A browser build without threads synthesises on the frame, a slice at a time.
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
constexpr bool HAS_THREADS = false;
#else
constexpr bool HAS_THREADS = true;
#endif
// The worker's slice: small enough that stopping never waits long.
constexpr std::size_t WORKER_SLICE_SAMPLES = 65536;
}  // namespace

ClipSynthesizer::ClipSynthesizer() {
    if constexpr (HAS_THREADS) {
        worker_ = std::thread([this] { Run(); });
    }
}

ClipSynthesizer::~ClipSynthesizer() {
    {
        const std::lock_guard<std::mutex> lock(mutex_);
        // Set under the lock, so the worker cannot miss it between testing its condition and going
        // to sleep.
        stopping_ = true;
    }
    wake_.notify_all();
    if (worker_.joinable()) {
        worker_.join();
    }
}

bool ClipSynthesizer::Remove(const AudioClip& clip) {
    const auto it = std::find(queue_.begin(), queue_.end(), &clip);
    if (it == queue_.end()) {
        return false;
    }
    queue_.erase(it);
    return true;
}

void ClipSynthesizer::Request(const AudioClip& clip, bool urgent) {
    if (clip.ready()) {
        return;
    }
    {
        const std::lock_guard<std::mutex> lock(mutex_);
        if (!queue_.empty() && queue_.front() == &clip) {
            return;
        }
        const bool queued = Remove(clip);
        if (urgent) {
            queue_.push_front(&clip);
        } else if (queued) {
            return;  // stays where it was
        } else {
            queue_.push_back(&clip);
        }
    }
    wake_.notify_one();
}

void ClipSynthesizer::Slice() {
    if (threaded()) {
        return;
    }
    // No lock is needed, as this is reached only without a worker. An unfinished clip stays in
    // front for the next call.
    if (!queue_.empty() && queue_.front()->Synthesise(SLICE_SAMPLES)) {
        queue_.pop_front();
    }
}

void ClipSynthesizer::Run() {
    std::unique_lock<std::mutex> lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
        if (stopping_) {
            return;
        }
        const AudioClip* clip = queue_.front();
        lock.unlock();
        const bool done = clip->Synthesise(WORKER_SLICE_SAMPLES);
        lock.lock();
        if (done) {
            // Removed by address, not from the front: an urgent clip may have been put ahead while
            // the lock was released.
            Remove(*clip);
        }
    }
}

}  // namespace Halden
