// The AVI writer: uncompressed 8-bit palettised video (each frame carries its palette) and
// 16-bit PCM sound, muxed by libavformat.
extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
}

#include <cstring>
#include <vector>

#include "platform/platform_avi.h"

namespace {

// Owns what the FFmpeg libraries allocate for one file, so every early return in PlatformWriteAvi
// releases it. The two streams belong to `format` and are freed with it, which is why the
// destructor doesn't touch them.
struct AVI_OUTPUT {
  AVFormatContext* format = nullptr;
  AVCodecContext* video = nullptr;
  AVCodecContext* audio = nullptr;
  AVStream* videoStream = nullptr;
  AVStream* audioStream = nullptr;
  AVFrame* frame = nullptr;
  AVPacket* packet = nullptr;

  ~AVI_OUTPUT() {
    av_packet_free(&packet);
    av_frame_free(&frame);
    avcodec_free_context(&video);
    avcodec_free_context(&audio);
    if (format) {
      // Closed before its owner is freed: avformat_free_context does not close a file opened with
      // avio_open. `pb` is still null when setup stopped before the open.
      if (format->pb) avio_closep(&format->pb);
      avformat_free_context(format);
    }
  }

  // Sends `source` (null: flush) to `codec` and writes every packet it gives.
  bool Encode(AVCodecContext* codec, AVStream* stream, const AVFrame* source) {
    if (avcodec_send_frame(codec, source) < 0) return false;
    for (;;) {
      const int result = avcodec_receive_packet(codec, packet);
      // EAGAIN means the encoder wants another frame, EOF that a flush has drained it; both end
      // the call successfully.
      if (result == AVERROR(EAGAIN) || result == AVERROR_EOF) return true;
      if (result < 0) return false;
      // Packets carry the encoder's time base, while avformat_write_header may have picked another
      // for the stream, so each timestamp is converted before muxing.
      av_packet_rescale_ts(packet, codec->time_base, stream->time_base);
      packet->stream_index = stream->index;
      // Takes over the packet's data and leaves the packet blank, so the same one serves the next
      // round.
      if (av_interleaved_write_frame(format, packet) < 0) return false;
    }
  }
};

// Adds a stream to `format` and opens an encoder for it. The caller owns the returned context;
// null means failure, and a stream already added stays with `format`.
AVCodecContext* OpenEncoder(AVCodecID id, void (*setup)(AVCodecContext*, const PLATFORM_AVI_WRITE&),
                            const PLATFORM_AVI_WRITE& video, AVFormatContext* format, AVStream*& stream) {
  const AVCodec* codec = avcodec_find_encoder(id);
  if (!codec) return nullptr;
  AVCodecContext* context = avcodec_alloc_context3(codec);
  stream = avformat_new_stream(format, nullptr);
  if (!context || !stream) {
    avcodec_free_context(&context);
    return nullptr;
  }
  // The encoder reads its size, sample format and time base when it opens, so `setup` has to run
  // first; only then are the final parameters copied to the stream.
  setup(context, video);
  if (avcodec_open2(context, codec, nullptr) < 0 || avcodec_parameters_from_context(stream->codecpar, context) < 0) {
    avcodec_free_context(&context);
    return nullptr;
  }
  // A request to the muxer, which may replace it when the header is written.
  stream->time_base = context->time_base;
  return context;
}

void SetUpVideo(AVCodecContext* context, const PLATFORM_AVI_WRITE& video) {
  context->width = video.width;
  context->height = video.height;
  context->pix_fmt = AV_PIX_FMT_PAL8;
  // One tick is one video frame, so a frame's index serves as its timestamp.
  context->time_base = AVRational{1, video.framesPerSecond};
  context->framerate = AVRational{video.framesPerSecond, 1};
}

void SetUpAudio(AVCodecContext* context, const PLATFORM_AVI_WRITE& video) {
  context->sample_fmt = AV_SAMPLE_FMT_S16;
  context->sample_rate = video.audioFormat.rate;
  av_channel_layout_default(&context->ch_layout, video.audioFormat.channels);
  // One tick is one audio frame, so the position `first` serves as the timestamp.
  context->time_base = AVRational{1, video.audioFormat.rate};
}

bool WriteVideoFrame(AVI_OUTPUT& out, const PLATFORM_AVI_WRITE& video, int index) {
  std::vector<uint8_t> pixels(static_cast<size_t>(video.width) * video.height, 0);
  uint8_t rgb[768] = {};
  video.frame(index, pixels.data(), rgb);
  // The one AVFrame alternates between video and sound; dropping its old buffers and fields lets
  // av_frame_get_buffer allocate for the new format.
  av_frame_unref(out.frame);
  out.frame->format = AV_PIX_FMT_PAL8;
  out.frame->width = video.width;
  out.frame->height = video.height;
  if (av_frame_get_buffer(out.frame, 0) < 0) return false;
  // Copied row by row because the library may pad its rows, making linesize larger than the width.
  for (int y = 0; y < video.height; ++y)
    std::memcpy(out.frame->data[0] + static_cast<ptrdiff_t>(y) * out.frame->linesize[0],
                pixels.data() + static_cast<size_t>(y) * video.width, static_cast<size_t>(video.width));
  // PAL8 keeps its palette in the second plane as 256 native-endian ARGB words. Red 255, green
  // 128, blue 0 becomes 0xFFFF8000.
  auto* palette = reinterpret_cast<uint32_t*>(out.frame->data[1]);
  for (int i = 0; i < 256; ++i)
    palette[i] = 0xFF000000u | static_cast<uint32_t>(rgb[3 * i]) << 16 | static_cast<uint32_t>(rgb[3 * i + 1]) << 8 | rgb[3 * i + 2];
  out.frame->pts = index;
  return out.Encode(out.video, out.videoStream, out.frame);
}

bool WriteAudioFrames(AVI_OUTPUT& out, const PLATFORM_AVI_WRITE& video, int64_t first, int frames) {
  // With a sample rate below the frame rate some video frames have no sound due, which is not a
  // failure.
  if (frames <= 0) return true;
  av_frame_unref(out.frame);
  out.frame->format = AV_SAMPLE_FMT_S16;
  out.frame->sample_rate = video.audioFormat.rate;
  out.frame->nb_samples = frames;
  av_channel_layout_copy(&out.frame->ch_layout, &out.audio->ch_layout);
  if (av_frame_get_buffer(out.frame, 0) < 0) return false;
  video.audio(first, frames, reinterpret_cast<int16_t*>(out.frame->data[0]));
  out.frame->pts = first;
  return out.Encode(out.audio, out.audioStream, out.frame);
}

}  // namespace

bool PlatformWriteAvi(const char* path, const PLATFORM_AVI_WRITE& video) {
  if (!path || !video.frame || video.width <= 0 || video.height <= 0 || video.framesPerSecond <= 0 || video.frameCount < 0)
    return false;
  const bool withAudio = static_cast<bool>(video.audio);
  if (withAudio && (video.audioFormat.rate <= 0 || video.audioFormat.channels < 1 || video.audioFormat.channels > 2))
    return false;
  // Applies to the FFmpeg libraries in the whole process, not only to this file.
  av_log_set_level(AV_LOG_QUIET);
  AVI_OUTPUT out;
  if (avformat_alloc_output_context2(&out.format, nullptr, "avi", path) < 0 || !out.format) return false;
  out.video = OpenEncoder(AV_CODEC_ID_RAWVIDEO, SetUpVideo, video, out.format, out.videoStream);
  if (!out.video) return false;
  if (withAudio) {
    out.audio = OpenEncoder(AV_CODEC_ID_PCM_S16LE, SetUpAudio, video, out.format, out.audioStream);
    if (!out.audio) return false;
  }
  out.frame = av_frame_alloc();
  out.packet = av_packet_alloc();
  if (!out.frame || !out.packet) return false;
  // The header needs both streams in place and must precede the first packet.
  if (avio_open(&out.format->pb, path, AVIO_FLAG_WRITE) < 0 || avformat_write_header(out.format, nullptr) < 0) return false;

  int64_t audioWritten = 0;
  for (int index = 0; index < video.frameCount; ++index) {
    if (!WriteVideoFrame(out, video, index)) return false;
    if (!withAudio) continue;
    // Computed from the start of the file, so rounding never accumulates: 22050 Hz at 12 frames
    // per second ends at 1837, then 3675, giving blocks of 1837 and 1838 audio frames.
    const int64_t audioEnd = static_cast<int64_t>(index + 1) * video.audioFormat.rate / video.framesPerSecond;
    if (!WriteAudioFrames(out, video, audioWritten, static_cast<int>(audioEnd - audioWritten))) return false;
    audioWritten = audioEnd;
  }
  // Both encoders are flushed before the trailer, since no packet may follow it.
  if (!out.Encode(out.video, out.videoStream, nullptr)) return false;
  if (withAudio && !out.Encode(out.audio, out.audioStream, nullptr)) return false;
  return av_write_trailer(out.format) == 0;
}
