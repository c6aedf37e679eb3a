/*
 * Encodes two equal-length float channels into a complete Ogg Vorbis stream held in memory. An
 * Encoder owns the libvorbis and libogg state, and its flags record which parts were initialised,
 * so early returns release what was set up. encode writes the three header packets and flushes
 * them to their own pages. It then feeds the audio in blocks, draining finished packets into pages
 * after each block, and finally signals the end of input and flushes the rest. It returns 0 on
 * success, -1 for bad arguments, -2 when the encoder cannot be set up and -3 on a stream or
 * encoding error.
 */
#include "output/OggVorbisWriter.h"

#include <vorbis/vorbisenc.h>

#include <algorithm>

namespace {

// Frames handed to the analysis per call: 10000 frames go in as 4096, 4096 and 1808.
constexpr int BlockFrames = 4096;

void appendPage(const ogg_page& page, std::vector<uint8_t>* out) {
    out->insert(out->end(), page.header, page.header + page.header_len);
    out->insert(out->end(), page.body, page.body + page.body_len);
}

// Everything libvorbis and libogg hold for one stream, cleared in reverse order.
struct Encoder {
    vorbis_info info;
    vorbis_comment comment;
    vorbis_dsp_state dsp;
    vorbis_block block;
    ogg_stream_state stream;
    // Set only once both dsp and block are initialised, and the destructor clears them only then.
    bool analysing = false;
    bool streaming = false;

    Encoder() {
        vorbis_info_init(&info);
        vorbis_comment_init(&comment);
    }
    ~Encoder() {
        if (streaming)
            ogg_stream_clear(&stream);
        if (analysing) {
            vorbis_block_clear(&block);
            vorbis_dsp_clear(&dsp);
        }
        vorbis_comment_clear(&comment);
        vorbis_info_clear(&info);
    }
    Encoder(const Encoder&) = delete;
    Encoder& operator=(const Encoder&) = delete;

    // Pages of whatever the analysis has ready; false on an encoder error.
    bool drain(std::vector<uint8_t>* out) {
        // Each ready block is analysed and passed through bitrate management, which may yield
        // several packets; pages are cut only once enough data has queued.
        while (vorbis_analysis_blockout(&dsp, &block) == 1) {
            if (vorbis_analysis(&block, nullptr) != 0 || vorbis_bitrate_addblock(&block) != 0)
                return false;
            ogg_packet packet;
            while (vorbis_bitrate_flushpacket(&dsp, &packet) == 1) {
                if (ogg_stream_packetin(&stream, &packet) != 0)
                    return false;
                ogg_page page;
                while (ogg_stream_pageout(&stream, &page) != 0)
                    appendPage(page, out);
            }
        }
        return true;
    }
};

} // namespace

OggVorbisWriter::OggVorbisWriter(const char* title, const char* artist)
    : title_(title), artist_(artist) {}

int32_t OggVorbisWriter::encode(const std::vector<float>& left, const std::vector<float>& right,
                                long sampleRate, float quality, int serial,
                                std::vector<uint8_t>* out) const {
    if (!out || left.empty() || left.size() != right.size())
        return -1;
    out->clear();
    Encoder encoder;
    if (vorbis_encode_init_vbr(&encoder.info, 2, sampleRate, quality) != 0)
        return -2;
    if (title_)
        vorbis_comment_add_tag(&encoder.comment, "TITLE", title_);
    if (artist_)
        vorbis_comment_add_tag(&encoder.comment, "ARTIST", artist_);
    if (vorbis_analysis_init(&encoder.dsp, &encoder.info) != 0)
        return -2;
    // The dsp state is cleared here because analysing is still false, so the destructor would not
    // clear it.
    if (vorbis_block_init(&encoder.dsp, &encoder.block) != 0) {
        vorbis_dsp_clear(&encoder.dsp);
        return -2;
    }
    encoder.analysing = true;
    if (ogg_stream_init(&encoder.stream, serial) != 0)
        return -3;
    encoder.streaming = true;

    ogg_packet header, commentHeader, codeHeader;
    if (vorbis_analysis_headerout(&encoder.dsp, &encoder.comment, &header, &commentHeader,
                                  &codeHeader) != 0)
        return -3;
    ogg_stream_packetin(&encoder.stream, &header);
    ogg_stream_packetin(&encoder.stream, &commentHeader);
    ogg_stream_packetin(&encoder.stream, &codeHeader);
    // The audio starts on a page of its own, as players expect.
    ogg_page page;
    while (ogg_stream_flush(&encoder.stream, &page) != 0)
        appendPage(page, out);

    for (size_t done = 0; done < left.size();) {
        const size_t count = std::min<size_t>(BlockFrames, left.size() - done);
        float** buffer = vorbis_analysis_buffer(&encoder.dsp, int(count));
        if (!buffer)
            return -3;
        std::copy_n(left.begin() + std::ptrdiff_t(done), count, buffer[0]);
        std::copy_n(right.begin() + std::ptrdiff_t(done), count, buffer[1]);
        if (vorbis_analysis_wrote(&encoder.dsp, int(count)) != 0 || !encoder.drain(out))
            return -3;
        done += count;
    }
    // Writing zero frames marks the end of input, so the analysis releases its last blocks and the
    // final packet.
    if (vorbis_analysis_wrote(&encoder.dsp, 0) != 0 || !encoder.drain(out))
        return -3;
    while (ogg_stream_flush(&encoder.stream, &page) != 0)
        appendPage(page, out);
    return 0;
}
