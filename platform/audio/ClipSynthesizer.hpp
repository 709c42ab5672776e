#pragma once
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <mutex>
#include <thread>

namespace Halden {

class AudioClip;

// Makes clips' samples away from the frame: on a worker thread where the
// build has threads, else a slice per frame (Slice). Clips asked for first
// (a loop the scene starts: music, ambience) jump the queue. The clips must
// outlive it or their turn; the destructor stops the worker part-way.
class ClipSynthesizer {
public:
    // Samples of work per frame without a worker: about a millisecond on a phone.
    static constexpr std::size_t SLICE_SAMPLES = 16384;

    ClipSynthesizer();
    ClipSynthesizer(const ClipSynthesizer&) = delete;
    ClipSynthesizer& operator=(const ClipSynthesizer&) = delete;
    ~ClipSynthesizer();

    // Queues a clip that is not ready yet (once; a second ask with `urgent`
    // moves it to the front).
    void Request(const AudioClip& clip, bool urgent);
    // Without a worker, synthesises one frame's slice; with one, nothing.
    void Slice();
    bool threaded() const { return worker_.joinable(); }

private:
    void Run();
    // Takes `clip` out of the queue when it is there; with the lock held.
    bool Remove(const AudioClip& clip);

    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<const AudioClip*> queue_;
    bool stopping_ = false;
    std::thread worker_;
};

}  // namespace Halden
