// The AVI reader over libavformat / libavcodec (frames mapped to 8 bits with libswscale
// when they are not palettised already).
#include "platform/platform_avi.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/imgutils.h>
#include <libswscale/swscale.h>
}

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <deque>
#include <string>
#include <vector>

#include "platform/platform_avi_header.h"

namespace {

// Frames larger than this are refused: a damaged header must not make us allocate gigabytes.
constexpr int kMaxSide = 4096;
// Video packets read ahead while looking for sound, and seconds of sound decoded ahead while
// looking for a picture: beyond these the file is badly interleaved and the surplus is dropped.
constexpr size_t kMaxQueuedPackets = 512;
constexpr int kMaxQueuedAudioSeconds = 30;

int CodecResult(int error) {
  if (error >= 0) return PLATFORM_AVI_OK;
  if (error == AVERROR(ENOMEM)) return PLATFORM_AVI_MEMORY;
  if (error == AVERROR_INVALIDDATA) return PLATFORM_AVI_BAD_FORMAT;
  if (error == AVERROR_PATCHWELCOME || error == AVERROR(ENOSYS) || error == AVERROR_DECODER_NOT_FOUND)
    return PLATFORM_AVI_UNSUPPORTED;
  if (error == AVERROR_BUG || error == AVERROR_BUG2) return PLATFORM_AVI_INTERNAL;
  return PLATFORM_AVI_ERROR;
}

void FreePacket(AVPacket* packet) { av_packet_free(&packet); }

// One sample of channel `channel` at frame `index` of a decoded sound frame, as 16 bits.
int16_t SampleAt(const AVFrame& frame, int channel, int index, int channels) {
  const auto format = static_cast<AVSampleFormat>(frame.format);
  const bool planar = av_sample_fmt_is_planar(format) != 0;
  const int plane = planar ? channel : 0;
  const int slot = planar ? index : index * channels + channel;
  const uint8_t* data = frame.extended_data[plane];
  switch (av_get_packed_sample_fmt(format)) {
    case AV_SAMPLE_FMT_U8: return static_cast<int16_t>((data[slot] - 128) << 8);
    case AV_SAMPLE_FMT_S16: return reinterpret_cast<const int16_t*>(data)[slot];
    case AV_SAMPLE_FMT_S32: return static_cast<int16_t>(reinterpret_cast<const int32_t*>(data)[slot] >> 16);
    case AV_SAMPLE_FMT_FLT: {
      const float value = std::clamp(reinterpret_cast<const float*>(data)[slot], -1.0f, 1.0f);
      return static_cast<int16_t>(value * 32767.0f);
    }
    case AV_SAMPLE_FMT_DBL: {
      const double value = std::clamp(reinterpret_cast<const double*>(data)[slot], -1.0, 1.0);
      return static_cast<int16_t>(value * 32767.0);
    }
    default: return 0;
  }
}

}  // namespace

struct PLATFORM_AVI_READER::STATE {
  AVFormatContext* format = nullptr;
  int videoIndex = -1;
  int audioIndex = -1;
  const AVCodec* videoCodec = nullptr;
  const AVCodec* audioCodec = nullptr;
  AVCodecContext* video = nullptr;
  AVCodecContext* audio = nullptr;  // null while sound is not decoded
  AVFrame* frame = nullptr;
  AVPacket* packet = nullptr;
  SwsContext* scaler = nullptr;
  std::vector<uint8_t> mapped;      // 3-3-2 pixels of a frame that was not palettised
  std::deque<AVPacket*> videoPackets;  // read ahead while looking for sound
  std::deque<uint8_t> sound;        // decoded 16-bit sound not taken yet
  int channels = 0;                 // of the delivered sound
  int soundRate = 0;
  bool endOfFile = false;
  bool flushed = false;             // the video decoder was told the stream ended
  int32_t framesDecoded = 0;

  ~STATE() {
    for (AVPacket* queued : videoPackets) FreePacket(queued);
    sws_freeContext(scaler);
    av_packet_free(&packet);
    av_frame_free(&frame);
    avcodec_free_context(&video);
    avcodec_free_context(&audio);
    avformat_close_input(&format);
  }

  // Reads the next packet of the file into `packet`; false at the end or on a read error.
  bool ReadPacket() {
    if (endOfFile) return false;
    av_packet_unref(packet);
    if (av_read_frame(format, packet) < 0) {
      endOfFile = true;
      return false;
    }
    return true;
  }

  void DecodeSound(const AVPacket& source) {
    if (!audio || avcodec_send_packet(audio, &source) < 0) return;
    while (avcodec_receive_frame(audio, frame) == 0) {
      const int inChannels = frame->ch_layout.nb_channels;
      if (inChannels >= 1 && frame->nb_samples > 0) {
        for (int i = 0; i < frame->nb_samples; ++i)
          for (int c = 0; c < channels; ++c) {
            const int16_t value = SampleAt(*frame, std::min(c, inChannels - 1), i, inChannels);
            sound.push_back(static_cast<uint8_t>(value & 0xFF));
            sound.push_back(static_cast<uint8_t>((value >> 8) & 0xFF));
          }
      }
      av_frame_unref(frame);
    }
    const size_t limit = static_cast<size_t>(kMaxQueuedAudioSeconds) * soundRate * channels * 2;
    if (sound.size() > limit) sound.erase(sound.begin(), sound.begin() + static_cast<long>(sound.size() - limit));
  }

  // The next video packet in file order (sound met on the way is decoded); null at the end.
  AVPacket* NextVideoPacket() {
    if (!videoPackets.empty()) {
      AVPacket* next = videoPackets.front();
      videoPackets.pop_front();
      return next;
    }
    while (ReadPacket()) {
      if (packet->stream_index == videoIndex) return av_packet_clone(packet);
      if (packet->stream_index == audioIndex) DecodeSound(*packet);
    }
    return nullptr;
  }

  // Reads on until `bytes` of sound are decoded, keeping the video packets met for later.
  void FillSound(size_t bytes) {
    while (sound.size() < bytes && videoPackets.size() < kMaxQueuedPackets && ReadPacket()) {
      if (packet->stream_index == audioIndex) DecodeSound(*packet);
      else if (packet->stream_index == videoIndex) videoPackets.push_back(av_packet_clone(packet));
    }
  }
};

PLATFORM_AVI_READER::PLATFORM_AVI_READER() = default;
PLATFORM_AVI_READER::~PLATFORM_AVI_READER() = default;

void PLATFORM_AVI_READER::Close() {
  state_.reset();
  info_ = PLATFORM_AVI_INFO{};
}

PLATFORM_AVI_OPEN PLATFORM_AVI_READER::Open(const char* path) {
  Close();
  av_log_set_level(AV_LOG_QUIET);
  // The stream header's own rate and scale: the demuxer replaces a 0 by a default, while
  // a file with a rate or scale of 0 is refused here.
  PLATFORM_AVI_STREAM_HEADER header;
  const bool headerRead = PlatformReadAviVideoHeader(path, header);
  if (headerRead && (header.rate == 0 || header.scale == 0)) return PLATFORM_AVI_OPEN::NO_VIDEO_STREAM;

  auto state = std::make_unique<STATE>();
  // The file protocol only, and the AVI demuxer only: the name is never a URL, the bytes
  // are never taken for another container.
  const std::string url = std::string("file:") + path;
  if (avformat_open_input(&state->format, url.c_str(), av_find_input_format("avi"), nullptr) < 0)
    return PLATFORM_AVI_OPEN::CANNOT_OPEN;
  if (avformat_find_stream_info(state->format, nullptr) < 0) return PLATFORM_AVI_OPEN::CANNOT_OPEN;

  for (unsigned i = 0; i < state->format->nb_streams; ++i) {
    const AVCodecParameters* parameters = state->format->streams[i]->codecpar;
    if (parameters->codec_type == AVMEDIA_TYPE_VIDEO && state->videoIndex < 0) state->videoIndex = static_cast<int>(i);
    if (parameters->codec_type == AVMEDIA_TYPE_AUDIO && state->audioIndex < 0) state->audioIndex = static_cast<int>(i);
  }
  if (state->videoIndex < 0) return PLATFORM_AVI_OPEN::NO_VIDEO_STREAM;
  const AVStream* stream = state->format->streams[state->videoIndex];
  const AVCodecParameters* parameters = stream->codecpar;
  if (parameters->width <= 0 || parameters->height <= 0 || parameters->width > kMaxSide || parameters->height > kMaxSide)
    return PLATFORM_AVI_OPEN::NO_VIDEO_STREAM;
  if (stream->time_base.num <= 0 || stream->time_base.den <= 0) return PLATFORM_AVI_OPEN::NO_VIDEO_STREAM;

  PLATFORM_AVI_INFO info;
  info.width = parameters->width;
  info.height = parameters->height;
  const int64_t length = stream->nb_frames > 0 ? stream->nb_frames : std::max<int64_t>(stream->duration, 0);
  info.frameCount = static_cast<int32_t>(std::min<int64_t>(length, INT32_MAX));
  info.rate = headerRead ? header.rate : static_cast<uint32_t>(stream->time_base.den);
  info.scale = headerRead ? header.scale : static_cast<uint32_t>(stream->time_base.num);
  state->videoCodec = avcodec_find_decoder(parameters->codec_id);

  if (state->audioIndex >= 0) {
    const AVStream* sound = state->format->streams[state->audioIndex];
    const AVCodecParameters* soundParameters = sound->codecpar;
    state->audioCodec = avcodec_find_decoder(soundParameters->codec_id);
    const int channels = soundParameters->ch_layout.nb_channels;
    const int rate = soundParameters->sample_rate;
    if (state->audioCodec && channels >= 1 && rate > 0 && rate <= 192000) {
      state->channels = std::min(channels, 2);
      state->soundRate = rate;
      info.hasAudio = true;
      info.audioFormat = PLATFORM_PCM_FORMAT{state->channels, 16, rate};
      info.blockAlign = state->channels * 2;
      if (sound->duration > 0 && sound->time_base.num > 0 && sound->time_base.den > 0)
        info.audioFrames = av_rescale_q(sound->duration, sound->time_base, AVRational{1, rate});
    }
  }
  state->frame = av_frame_alloc();
  state->packet = av_packet_alloc();
  if (!state->frame || !state->packet) return PLATFORM_AVI_OPEN::CANNOT_OPEN;
  state_ = std::move(state);
  info_ = info;
  return PLATFORM_AVI_OPEN::OK;
}

bool PLATFORM_AVI_READER::HasDecoder() const { return state_ && state_->videoCodec; }

int PLATFORM_AVI_READER::BeginDecoding(bool withAudio) {
  if (!HasDecoder()) return PLATFORM_AVI_UNSUPPORTED;
  STATE& s = *state_;
  avcodec_free_context(&s.video);
  s.video = avcodec_alloc_context3(s.videoCodec);
  if (!s.video) return PLATFORM_AVI_MEMORY;
  int result = avcodec_parameters_to_context(s.video, s.format->streams[s.videoIndex]->codecpar);
  s.video->thread_count = 1;  // frames come out as they go in, one at a time
  if (result >= 0) result = avcodec_open2(s.video, s.videoCodec, nullptr);
  if (result < 0) return CodecResult(result);

  avcodec_free_context(&s.audio);
  if (withAudio && info_.hasAudio) {
    s.audio = avcodec_alloc_context3(s.audioCodec);
    if (s.audio && (avcodec_parameters_to_context(s.audio, s.format->streams[s.audioIndex]->codecpar) < 0 ||
                    avcodec_open2(s.audio, s.audioCodec, nullptr) < 0))
      avcodec_free_context(&s.audio);  // the video plays silently
  }
  return PLATFORM_AVI_OK;
}

int32_t PLATFORM_AVI_READER::FramesDecoded() const { return state_ ? state_->framesDecoded : 0; }

int PLATFORM_AVI_READER::DecodeFrame(uint8_t* pixels, uint8_t* rgb, bool& paletteFromStream) {
  if (!state_ || !state_->video) return PLATFORM_AVI_ERROR;
  STATE& s = *state_;
  for (;;) {
    const int received = avcodec_receive_frame(s.video, s.frame);
    if (received == AVERROR_EOF) return 0;
    if (received == 0) break;
    if (received != AVERROR(EAGAIN)) return CodecResult(received);
    AVPacket* next = s.flushed ? nullptr : s.NextVideoPacket();
    if (!next) {
      if (s.flushed) return 0;
      s.flushed = true;
      avcodec_send_packet(s.video, nullptr);
      continue;
    }
    if (next->size == 0) {
      // An empty chunk repeats the previous picture: the decoded frame stays as it is.
      FreePacket(next);
      ++s.framesDecoded;
      return 1;
    }
    const int sent = avcodec_send_packet(s.video, next);
    FreePacket(next);
    if (sent < 0 && sent != AVERROR(EAGAIN)) return CodecResult(sent);
  }

  const AVFrame& frame = *s.frame;
  const int width = std::min(frame.width, info_.width);
  const int height = std::min(frame.height, info_.height);
  if (frame.format == AV_PIX_FMT_PAL8 && frame.data[1]) {
    for (int y = 0; y < height; ++y)
      std::memcpy(pixels + static_cast<size_t>(y) * info_.width, frame.data[0] + static_cast<ptrdiff_t>(y) * frame.linesize[0],
                  static_cast<size_t>(width));
    const auto* colours = reinterpret_cast<const uint32_t*>(frame.data[1]);
    for (int i = 0; i < 256; ++i) {
      rgb[3 * i] = static_cast<uint8_t>(colours[i] >> 16);
      rgb[3 * i + 1] = static_cast<uint8_t>(colours[i] >> 8);
      rgb[3 * i + 2] = static_cast<uint8_t>(colours[i]);
    }
    paletteFromStream = true;
  } else {
    // Any other picture is mapped onto the 3-3-2 colour cube (red 3 bits, green 3, blue 2).
    s.scaler = sws_getCachedContext(s.scaler, frame.width, frame.height, static_cast<AVPixelFormat>(frame.format),
                                    info_.width, info_.height, AV_PIX_FMT_RGB8, SWS_POINT, nullptr, nullptr, nullptr);
    if (!s.scaler) {
      av_frame_unref(s.frame);
      return PLATFORM_AVI_UNSUPPORTED;
    }
    const int stride = (info_.width + 63) & ~63;
    s.mapped.assign(static_cast<size_t>(stride) * (info_.height + 2) + 1024, 0);
    uint8_t* planes[4] = {s.mapped.data(), s.mapped.data() + static_cast<size_t>(stride) * (info_.height + 2), nullptr, nullptr};
    int strides[4] = {stride, 0, 0, 0};
    sws_scale(s.scaler, frame.data, frame.linesize, 0, frame.height, planes, strides);
    for (int y = 0; y < info_.height; ++y)
      std::memcpy(pixels + static_cast<size_t>(y) * info_.width, s.mapped.data() + static_cast<size_t>(y) * stride,
                  static_cast<size_t>(info_.width));
    for (int i = 0; i < 256; ++i) {
      rgb[3 * i] = static_cast<uint8_t>(((i >> 5) & 7) * 255 / 7);
      rgb[3 * i + 1] = static_cast<uint8_t>(((i >> 2) & 7) * 255 / 7);
      rgb[3 * i + 2] = static_cast<uint8_t>((i & 3) * 255 / 3);
    }
    paletteFromStream = false;
  }
  av_frame_unref(s.frame);
  ++s.framesDecoded;
  return 1;
}

size_t PLATFORM_AVI_READER::ReadAudio(uint8_t* out, size_t frames) {
  if (!state_ || !state_->audio || info_.blockAlign <= 0) return 0;
  STATE& s = *state_;
  const size_t wanted = frames * static_cast<size_t>(info_.blockAlign);
  s.FillSound(wanted);
  const size_t taken = std::min(wanted, s.sound.size()) / static_cast<size_t>(info_.blockAlign);
  const size_t bytes = taken * static_cast<size_t>(info_.blockAlign);
  std::copy(s.sound.begin(), s.sound.begin() + static_cast<long>(bytes), out);
  s.sound.erase(s.sound.begin(), s.sound.begin() + static_cast<long>(bytes));
  return taken;
}
