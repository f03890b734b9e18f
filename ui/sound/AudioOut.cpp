#include "ui/sound/AudioOut.h"

#include <QAudioDevice>
#include <QAudioFormat>
#include <QAudioSink>
#include <QIODevice>
#include <QMediaDevices>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

// Two of the sink's 20 ms periods, the least it plays from: a sound that
// comes while another plays waits at most that long.
constexpr int BufferMs = 40;
// How often the sink is topped up while something sounds.
constexpr int FeedMs = 10;

// The sounds that play, mixed as far as the sink takes them.
class TMixer {
public:
    void Add(std::shared_ptr<const TPcm> pcm) { voices_.push_back({std::move(pcm), 0}); }
    bool Quiet() const { return voices_.empty(); }

    // The next samples of all the sounds together, at most `count`.
    TPcm Take(std::size_t count)
    {
        std::vector<int> mix(std::min(count, Left()), 0);
        for (TVoice& voice : voices_) {
            const std::size_t n = std::min(mix.size(), voice.pcm->size() - voice.at);
            for (std::size_t i = 0; i < n; ++i)
                mix[i] += (*voice.pcm)[voice.at + i];
            voice.at += n;
        }
        std::erase_if(voices_, [](const TVoice& voice) { return voice.at >= voice.pcm->size(); });
        TPcm out(mix.size());
        std::transform(mix.begin(), mix.end(), out.begin(),
                       [](int v) { return static_cast<std::int16_t>(std::clamp(v, -32768, 32767)); });
        return out;
    }

private:
    struct TVoice {
        std::shared_ptr<const TPcm> pcm;
        std::size_t at = 0;
    };

    // Samples until the longest sound ends.
    std::size_t Left() const
    {
        std::size_t left = 0;
        for (const TVoice& voice : voices_)
            left = std::max(left, voice.pcm->size() - voice.at);
        return left;
    }

    std::vector<TVoice> voices_;
};

// Samples are written as they are needed and only then: between sounds the
// sink runs dry and waits, so no silence stands before the next sound.
class TQtAudioOut : public TAudioOut {
public:
    TQtAudioOut(const QAudioDevice& device, const QAudioFormat& format) : sink_(device, format)
    {
        sink_.setBufferSize(format.bytesForDuration(BufferMs * 1000));
        feed_.setTimerType(Qt::PreciseTimer);
        QObject::connect(&feed_, &QTimer::timeout, [this] { Feed(); });
        QObject::connect(&sink_, &QAudioSink::stateChanged, [this](QAudio::State) { Check(); });
    }

    void Play(std::shared_ptr<const TPcm> pcm) override
    {
        if (broken_)
            return;
        if (!out_)
            out_ = sink_.start();
        mixer_.Add(std::move(pcm));
        Feed();
        if (!mixer_.Quiet())
            feed_.start(FeedMs);
    }

private:
    void Feed()
    {
        Check();
        if (broken_ || !out_)
            return;
        const TPcm pcm = mixer_.Take(static_cast<std::size_t>(sink_.bytesFree()) / sizeof(std::int16_t) / 2 * 2);
        if (!pcm.empty())
            out_->write(reinterpret_cast<const char*>(pcm.data()), static_cast<qint64>(pcm.size() * sizeof(std::int16_t)));
        if (mixer_.Quiet())
            feed_.stop();
    }

    // A sound server that goes away leaves the game silent; the toolkit
    // has said so in a line of its own.
    void Check()
    {
        if (broken_ || sink_.error() == QAudio::NoError || sink_.error() == QAudio::UnderrunError)
            return;
        broken_ = true;
        feed_.stop();
        out_ = nullptr;
    }

    QAudioSink sink_;
    QIODevice* out_ = nullptr;
    TMixer mixer_;
    QTimer feed_;
    bool broken_ = false;
};

} // namespace

TAudioOut* MorvaneOpenAudio(int rate)
{
    const QAudioDevice device = QMediaDevices::defaultAudioOutput();
    QAudioFormat format;
    format.setSampleRate(rate);
    format.setChannelCount(2);
    format.setSampleFormat(QAudioFormat::Int16);
    // Without a sound server the toolkit has said so in a line of its own.
    if (device.isNull())
        return nullptr;
    if (!device.isFormatSupported(format)) {
        std::fputs("morvane: the sound device takes no 16-bit stereo; playing in silence\n", stderr);
        return nullptr;
    }
    return new TQtAudioOut(device, format);
}
