/*
 * Checks how a media input reads a file over HTTP: which ranges it asks for, how much it holds in
 * memory, and which lengths it refuses. The FileServer makes up its bytes from their positions, so
 * a file of any length needs no storage and ReadsTheFile can check each byte without a copy. The
 * tests read through a cursor, then compare the server's record of requests and bytes with what
 * the reads should have cost.
 */
#include "engine/media/MediaInput.h"

#include <gmock/gmock.h>

#include "support/PeakMemory.h"
#include "support/TestServer.h"

using namespace Engine;
using namespace Support;
using testing::HasSubstr;
using testing::UnorderedElementsAreArray;

namespace {

constexpr int64_t MiB = 1 << 20;

// Folds the four low bytes of the position together, so that the same place in neighbouring blocks
// differs: position 0 gives 0, and position 1 MiB gives 16. A block delivered in place of another
// is thus noticed.
uint8_t ByteAt(int64_t position) {
    return static_cast<uint8_t>(position ^ (position >> 8) ^ (position >> 16) ^ (position >> 24));
}

/// A file of made-up bytes on a loopback server, which takes ranges or else sends it whole; and what it was asked.
class FileServer {
public:
    FileServer(int64_t size, bool takesRanges) : _size(size) {
        _server.Get("/file", [this, takesRanges](const httplib::Request& request, httplib::Response& response) {
            // Takes the ranges out of the request, because httplib would otherwise apply them to
            // the answer itself, even where this server is to ignore them.
            auto ranges = std::exchange(const_cast<httplib::Request&>(request).ranges, {});
            {
                const std::scoped_lock lock(_mutex);
                // Recorded before it is decided whether the range is honoured, so a server that
                // ignores ranges still shows what it was asked.
                _asked.push_back(ranges.empty() ? std::pair<ssize_t, ssize_t>{-1, -1} : ranges.at(0));
            }
            const bool isRanged = takesRanges && !ranges.empty();
            const int64_t first = isRanged ? ranges[0].first : 0;
            // The range's last byte is included, so one is added to get an exclusive end, which is
            // then cut to the file. For a file of 64 MiB + 12345 bytes, the block from 67108864 on
            // is answered as "bytes 67108864-67121208/67121209".
            const int64_t end = isRanged ? std::min<int64_t>(ranges[0].second + 1, _size) : _size;
            response.status = isRanged ? 206 : 200;
            if (isRanged) response.set_header("Content-Range", fmt::format("bytes {}-{}/{}", first, end - 1, _size));
            response.set_content_provider(end - first, "video/mp4", [=, this](size_t offset, size_t, auto& sink) {
                // The offset counts from the start of the answer and not of the file, which is why
                // `first` is added below. A piece holds 64 KiB at most, so even the largest file
                // takes little memory here.
                std::string piece(std::min<int64_t>(end - first - offset, 64 << 10), '\0');
                for (size_t i = 0; i < piece.size(); ++i) {
                    piece[i] = static_cast<char>(ByteAt(first + offset + i));
                }
                // Counted before the write, so a piece that the client no longer takes is
                // included.
                Served += std::ssize(piece);
                return sink.write(piece.data(), piece.size());
            });
        });
        _server.Start();
    }

    std::string Url() const { return _server.Url("/file"); }

    /// The ranges asked for, both ends included; {-1, -1} for a request of all of it.
    std::vector<std::pair<ssize_t, ssize_t>> Asked() {
        const std::scoped_lock lock(_mutex);
        return _asked;
    }

    // Atomic because the server's handler adds to it while a test may read it.
    std::atomic<int64_t> Served = 0;

private:
    const int64_t _size;
    std::mutex _mutex;
    std::vector<std::pair<ssize_t, ssize_t>> _asked;
    // Declared last, so it is destroyed first, while the mutex and the list that its handler uses
    // still exist.
    TestServer _server;
};

/// Reads `count` bytes from `position` on, and says whether they are the file's.
bool ReadsTheFile(FFmpeg::Source& cursor, int64_t position, int64_t count) {
    EXPECT_EQ(cursor.SeekPacket(position, SEEK_SET), position);
    std::vector<uint8_t> buffer(32 << 10);
    for (int64_t done = 0; done < count;) {
        // A read may return less than was asked for, so the loop goes on from what came, and the
        // last request is cut to what remains.
        const int read = cursor.ReadPacket(std::span(buffer).first(std::min<int64_t>(count - done, buffer.size())));
        // The end of the file or an error before `count` bytes counts as a failure.
        if (read <= 0) return false;
        for (int i = 0; i < read; ++i) {
            if (buffer[i] != ByteAt(position + done + i)) return false;
        }
        done += read;
    }
    return true;
}

TEST(MediaInput, ReadsAFileOfManyBlocksOnceAndHoldsOnlyItsWindow) {
    // The odd 12345 bytes make a 65th block that is only partly filled.
    constexpr int64_t size = 64 * MiB + 12345;
    for (const bool takesRanges : {true, false}) {
        SCOPED_TRACE(takesRanges ? "by ranges" : "whole");
        FileServer server(size, takesRanges);
        ResetPeakMemory();
        const double before = PeakMegabytes();
        {
            const auto input = MediaInput::Open({.Address = server.Url()});
            const auto cursor = input->NewCursor();
            EXPECT_EQ(cursor->SeekPacket(0, AVSEEK_SIZE), size);
            EXPECT_TRUE(ReadsTheFile(*cursor, 0, size));
            EXPECT_EQ(input->Error(), "");
        }
        if (MeasuresMemory) {
            // The limit lies above the 17 MiB expected and below the 64 MiB of the file, so
            // keeping the whole file would fail.
            EXPECT_LT(PeakMegabytes() - before, 40) << "a window of 16 blocks of 1 MiB, and one ahead";
        }
        if (takesRanges) {
            std::vector<std::pair<ssize_t, ssize_t>> blocks;
            for (int64_t first = 0; first < size; first += MiB) {
                blocks.emplace_back(first, first + MiB - 1);
            }
            // The last block is asked for at full length although the file ends within it. The
            // order of the requests is left open.
            EXPECT_THAT(server.Asked(), UnorderedElementsAreArray(blocks));
            EXPECT_EQ(server.Served, size);
        } else {
            EXPECT_EQ(server.Asked().size(), 1);
            EXPECT_LE(server.Served, size * 11 / 10);
        }
    }
}

TEST(MediaInput, AsksAServerThatIgnoresRangesAgainOnlyForABlockThatHasGoneBy) {
    constexpr int64_t size = 40 * MiB;
    FileServer server(size, false);
    const auto input = MediaInput::Open({.Address = server.Url()});
    const auto cursor = input->NewCursor();

    // As a demuxer looks for an index at the end, and then plays from the start.
    EXPECT_TRUE(ReadsTheFile(*cursor, 0, 4096));
    // The first block must outlast this jump to the end, as the next read returns to it without a
    // second request.
    EXPECT_TRUE(ReadsTheFile(*cursor, size - 100'000, 100'000));
    EXPECT_TRUE(ReadsTheFile(*cursor, 0, MiB - 10));
    EXPECT_EQ(server.Asked().size(), 1);
    EXPECT_LE(server.Served, size * 11 / 10);

    // This touches blocks 20 to 23, which passed by on the way to the end, so the file is
    // requested once more. Block 22 is then still held for the read after it.
    EXPECT_TRUE(ReadsTheFile(*cursor, 20 * MiB + 5, 3 * MiB));
    EXPECT_EQ(server.Asked().size(), 2);
    EXPECT_TRUE(ReadsTheFile(*cursor, 22 * MiB, MiB));
    EXPECT_EQ(server.Asked().size(), 2);
    EXPECT_EQ(input->Error(), "");
}

TEST(MediaInput, RefusesALengthBeyondWhatItsBlocksCanNumber) {
    // That is 1073741823 blocks of 1 MiB; a single byte more would need another block.
    constexpr int64_t largest = int64_t{std::numeric_limits<int>::max() / 2} * MiB;
    const struct {
        int64_t size;
        bool takesRanges;
    } cases[] = {{largest, true}, {largest + 1, true}, {INT64_MAX, true}, {INT64_MAX, false}};
    for (const auto& [size, takesRanges] : cases) {
        SCOPED_TRACE(fmt::format("{} bytes, {}", size, takesRanges ? "by ranges" : "whole"));
        FileServer server(size, takesRanges);
        const auto input = MediaInput::Open({.Address = server.Url()});
        const auto cursor = input->NewCursor();
        if (size == largest) {
            EXPECT_EQ(cursor->SeekPacket(0, AVSEEK_SIZE), size);
            EXPECT_TRUE(ReadsTheFile(*cursor, size - 100, 100));
            EXPECT_EQ(input->Error(), "");
        } else {
            // Open itself returns an input even for a refused length; the failure shows in the
            // cursor's result and in Error.
            EXPECT_EQ(cursor->SeekPacket(0, AVSEEK_SIZE), AVERROR(EIO));
            EXPECT_THAT(input->Error(), HasSubstr(fmt::format("a length of {} bytes", size)));
        }
    }
}

}  // namespace
