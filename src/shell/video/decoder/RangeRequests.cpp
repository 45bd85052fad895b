#include "shell/video/decoder/RangeRequests.h"

#include <fmt/format.h>

#include <limits>
#include <map>
#include <mutex>

#include "engine/base/MainThread.h"
#include "engine/base/Text.h"
#include "engine/net/Http.h"
#include "engine/net/WholeFileAnswer.h"

using namespace Engine;

namespace {

/// How long an answer may bring less than the downloads' floor, however long it takes as a whole.
constexpr int RequestStallSeconds = 10;
constexpr int WholeFileStatus = 200;
constexpr int PartialContent = 206;

HttpRequest RequestFor(std::string url, uint64_t start, uint64_t size) {
    return {.Url = std::move(url),
            .Range = {{start, start + size - 1}},
            .StallSeconds = RequestStallSeconds,
            .MaxBodyBytes = std::numeric_limits<uint64_t>::max()};
}

std::string Header(const HttpResponse& response, const std::string& name) {
    const auto header = response.Headers.find(name);
    return header == response.Headers.end() ? "" : header->second;
}

int64_t FileSize(const HttpResponse& response) {
    const std::string range = Header(response, "content-range");
    if (const size_t slash = range.find('/'); slash != std::string::npos) {
        if (const auto size = ParseNumber<int64_t>(range.substr(slash + 1))) return *size;
    }
    // The length of a partial answer is that of the one byte asked for.
    const auto length = ParseNumber<int64_t>(Header(response, "content-length"));
    if (length >= 1 && response.Status != PartialContent) return *length;
    throw IoError("Cannot determine file size: no Content-Range or Content-Length");
}

std::string ValidatorOf(const HttpResponse& response) {
    const std::string tag = Header(response, "etag");
    return tag.empty() ? Header(response, "last-modified") : tag;
}

/// Whether the answer is of another version of the file than the probe's.
bool IsOtherVersion(const HttpResponse& head, const RangeRequests::RemoteFile& file) {
    const std::string validator = ValidatorOf(head);
    return !file.Validator.empty() && !validator.empty() && validator != file.Validator;
}

/// What is wrong with the head of an answer to a request for `size` bytes from `start` of the file, or nothing. Only
/// the bytes asked for are taken, as they are stored; the whole file only once it shows to be the probe's.
std::optional<std::string> Mismatch(const HttpResponse& head, int64_t start, int64_t size,
                                    const RangeRequests::RemoteFile& file) {
    const int64_t totalSize = file.Size;
    if (const std::string encoding = ToLower(Header(head, "content-encoding"));
        !encoding.empty() && encoding != "identity") {
        return fmt::format("The answer is encoded ({}), which was not asked for", encoding);
    }
    if (IsOtherVersion(head, file)) {
        return fmt::format("The file has changed on the server: it is {}, not {}", ValidatorOf(head), file.Validator);
    }
    if (head.Status == WholeFileStatus) {
        const std::string length = Header(head, "content-length");
        if (length.empty()) return "The whole file is sent without its length, which would tell it from other bytes";
        if (ParseNumber<int64_t>(length) != totalSize) {
            return fmt::format("The whole file is {} bytes long, not {}", length, totalSize);
        }
        if (ValidatorOf(head) != file.Validator) {
            return fmt::format("The whole file is sent as \"{}\", not as \"{}\"", ValidatorOf(head), file.Validator);
        }
        return std::nullopt;
    }
    const std::string expected = fmt::format("bytes {}-{}/", start, start + size - 1);
    const std::string range = Header(head, "content-range");
    const std::string_view total = std::string_view(range).substr(std::min(range.size(), expected.size()));
    if (!range.starts_with(expected) || (total != "*" && ParseNumber<int64_t>(total) != totalSize)) {
        return fmt::format("The answer holds \"{}\" instead of {}{}", range, expected, totalSize);
    }
    return std::nullopt;
}

using WaiterList = std::vector<TaskSource<Bytes>>;

void Hand(WaiterList waiters, Bytes chunk) {
    MainThread::Post([waiters = std::move(waiters), chunk = std::move(chunk)] {
        for (const TaskSource<Bytes>& waiter : waiters) {
            waiter.SetResult(chunk);
        }
    });
}

void Refuse(WaiterList waiters, std::string error) {
    MainThread::Post([waiters = std::move(waiters), error = std::move(error)] {
        for (const TaskSource<Bytes>& waiter : waiters) {
            waiter.SetException(std::make_exception_ptr(IoError(error)));
        }
    });
}

}  // namespace

/// The probe's answer with the whole file, on its way to the source that reads it. Until there is one, it is held
/// after its first piece, which is kept. Its transfer's callbacks run on the network thread, and hold it weakly.
class RangeRequests::HeldAnswer {
public:
    /// Where the answer goes once it is read.
    struct Reader {
        std::function<bool(const HttpResponse& head, ByteView piece)> OnData;
        std::function<bool()> HasRoom;
        std::function<void(const HttpResponse& response)> OnDone;
    };

    /// What came before the reader did.
    struct Past {
        HttpResponse Head;
        Bytes Body;
        std::optional<HttpResponse> End;
        HttpTransfer Transfer;
    };

    /// `onHead` is told the status and headers of the answer, once, on the network thread.
    static std::shared_ptr<HeldAnswer> Start(HttpRequest request, std::function<void(HttpResponse)> onHead) {
        auto answer = std::make_shared<HeldAnswer>();
        answer->_onHead = std::move(onHead);
        const std::weak_ptr<HeldAnswer> self = answer;
        request.OnData = [self](const HttpResponse& head, ByteView piece) {
            const auto answer = self.lock();
            return answer && answer->Receive(head, piece);
        };
        request.HasRoom = [self] {
            const auto answer = self.lock();
            return !answer || answer->HasRoom();
        };
        HttpTransfer transfer = Http::Start(std::move(request), [self](const HttpResponse& response) {
            if (const auto answer = self.lock()) answer->Finish(response);
        });
        const std::scoped_lock lock(answer->_mutex);
        answer->_transfer = std::move(transfer);
        return answer;
    }

    /// From now on, the reader gets what arrives. The transfer is held until it is resumed.
    Past Adopt(Reader reader) {
        const std::scoped_lock lock(_mutex);
        _reader = std::move(reader);
        return {_head.value_or(HttpResponse()), std::move(_body), std::move(_end), std::move(_transfer)};
    }

private:
    bool Receive(const HttpResponse& head, ByteView piece) {
        const std::scoped_lock lock(_mutex);
        if (_reader) return _reader->OnData(head, piece);
        TellHead(head);
        // Of a partial answer, the one byte asked for is not needed.
        if (head.Status != WholeFileStatus) return false;
        _body.insert(_body.end(), piece.begin(), piece.end());
        return true;
    }

    bool HasRoom() {
        const std::scoped_lock lock(_mutex);
        return _reader ? _reader->HasRoom() : _body.empty();
    }

    void Finish(const HttpResponse& response) {
        const std::scoped_lock lock(_mutex);
        if (_reader) return _reader->OnDone(response);
        TellHead(response);
        _end = response;
    }

    void TellHead(const HttpResponse& head) {
        if (_head) return;
        _head = head;
        _onHead(head);
    }

    /// Recursive, since a transfer that starts once the app is shutting down ends at once.
    std::recursive_mutex _mutex;
    std::function<void(HttpResponse)> _onHead;
    std::optional<HttpResponse> _head;
    Bytes _body;
    std::optional<HttpResponse> _end;
    std::optional<Reader> _reader;
    HttpTransfer _transfer;
};

/// What the main thread and the transfers' callbacks share. They hold it weakly, and it outlives none of its owner's
/// transfers.
class RangeRequests::ChunkSource::State final : public WholeFileAnswer::Parts,
                                                public std::enable_shared_from_this<State> {
public:
    State(std::string url, ChunkLayout layout, RemoteFile file, std::function<void(int, ByteView)> keep)
        : _url(std::move(url)), _layout(layout), _file(std::move(file)), _keep(std::move(keep)) {
        _file.Answer.reset();
    }

    Task<Bytes> Fetch(int index, bool evenIfKept) {
        const TaskSource<Bytes> result;
        const std::scoped_lock lock(_mutex);
        if (_hasChanged) {
            result.SetException(std::make_exception_ptr(IoError("The file has changed on the server")));
        } else if (!evenIfKept && _keptChunks > index) {
            result.SetResult();
        } else if (!AwaitFromAnswer(index, result)) {
            Ask(index, result, evenIfKept);
        }
        return result.GetTask();
    }

    /// Reads the probe's answer as the first answer with the whole file. It is held, so nothing arrives meanwhile.
    void Adopt(const std::shared_ptr<HeldAnswer>& held) {
        const int64_t id = NewId();
        HeldAnswer::Past past = held->Adopt(ReaderFor(id));
        Dropped dropped;
        const std::scoped_lock lock(_mutex);
        _held = held;
        if (Mismatch(past.Head, 0, _layout.TotalSize, _file)) {
            return dropped.push_back(std::move(past.Transfer));
        }
        dropped.push_back(_answer.Begin(id, _layout.TotalSize, std::move(past.Transfer)));
        if (!past.Body.empty() && !ReceiveWholeFile(past.Body, dropped)) return;
        if (past.End) return FinishWholeFile(*past.End, dropped);
        _answer.ComesTo(_answer.Position());  // Lets it go on.
    }

    bool HasPassed(int index) const {
        const std::scoped_lock lock(_mutex);
        return _answer.Position() > _layout.StartOf(index);
    }

    bool HasChanged() const {
        const std::scoped_lock lock(_mutex);
        return _hasChanged;
    }

    void Cancel() {
        Dropped dropped;
        const std::scoped_lock lock(_mutex);
        for (auto& [id, request] : _requests) {
            dropped.push_back(std::move(request.Transfer));
        }
        _requests.clear();
        dropped.push_back(_answer.Stop());
        _arrivals.clear();
    }

private:
    /// Transfers are cancelled outside the lock, which their callbacks take.
    using Dropped = std::vector<HttpTransfer>;

    /// A request for one chunk by its range, and what its answer has brought so far.
    struct Request {
        int Index = 0;
        bool EvenIfKept = false;
        TaskSource<Bytes> Result;
        HttpTransfer Transfer;
        Bytes Data;         ///< Of the chunk, from its start: some may have come in an earlier answer that was cut.
        int64_t Asked = 0;  ///< What was asked for: the rest of the chunk.
        int64_t Received = 0;
        std::optional<std::string> Refusal;  ///< Why the answer was not taken.
    };

    /// A chunk that the answer with the whole file is to bring to those who wait for it.
    struct Arrival {
        Bytes Data;
        WaiterList Waiters;
    };

    /// Whether the answer being read brings the chunk. If so, the result waits for it.
    bool AwaitFromAnswer(int index, const TaskSource<Bytes>& result) {
        const int64_t start = _layout.StartOf(index);
        const bool isBeingKept = _keep && _answer.IsRunning() && _answer.Position() == start + std::ssize(_kept);
        if (!_arrivals.contains(index) && !_answer.ComesTo(start)) {
            if (!isBeingKept) return false;
            _arrivals[index].Data = _kept;
        }
        _arrivals[index].Waiters.push_back(result);
        return true;
    }

    void Ask(int index, const TaskSource<Bytes>& result, bool evenIfKept) {
        const int64_t id = NewId();
        // What an answer that was cut has brought is not asked for again.
        Bytes had = std::exchange(_partChunks[index], {});
        _partChunks.erase(index);
        const int64_t asked = _layout.SizeOf(index) - std::ssize(had);
        HttpRequest request = RequestFor(_url, _layout.StartOf(index) + std::ssize(had), asked);
        // A strong validator only: with a weak one, a server sends every range whole.
        if (!_file.Validator.starts_with("W/")) request.IfRange = _file.Validator;
        HeldAnswer::Reader reader = ReaderFor(id);
        request.OnData = std::move(reader.OnData);
        request.HasRoom = std::move(reader.HasRoom);
        _requests[id] = {
            .Index = index, .EvenIfKept = evenIfKept, .Result = result, .Data = std::move(had), .Asked = asked};
        HttpTransfer transfer = Http::Start(std::move(request), std::move(reader.OnDone));
        // Unless it has ended already, as every transfer does once the app is shutting down.
        if (const auto found = _requests.find(id); found != _requests.end())
            found->second.Transfer = std::move(transfer);
    }

    int64_t NewId() {
        const std::scoped_lock lock(_mutex);
        return ++_ids;
    }

    /// The callbacks of the transfer of that request.
    HeldAnswer::Reader ReaderFor(int64_t id) {
        const std::weak_ptr<State> self = weak_from_this();
        return {
            .OnData =
                [self, id](const HttpResponse& head, ByteView piece) {
                    const auto state = self.lock();
                    return state && state->Receive(id, head, piece);
                },
            .HasRoom =
                [self, id] {
                    const auto state = self.lock();
                    return !state || state->HasRoom(id);
                },
            .OnDone =
                [self, id](const HttpResponse& response) {
                    if (const auto state = self.lock()) state->Finish(id, response);
                },
        };
    }

    /// On the network thread.
    bool HasRoom(int64_t id) const {
        const std::scoped_lock lock(_mutex);
        return id != _answer.Id() || !_answer.IsRunning() || _answer.HasRoom();
    }

    /// On the network thread. Answers whether there is any point in receiving more.
    bool Receive(int64_t id, const HttpResponse& head, ByteView piece) {
        Dropped dropped;
        const std::scoped_lock lock(_mutex);
        if (id == _answer.Id() && _answer.IsRunning()) return ReceiveWholeFile(piece, dropped);
        const auto found = _requests.find(id);
        if (found == _requests.end()) return false;
        Request& request = found->second;
        const int status = head.Status;
        if (status != WholeFileStatus && status != PartialContent) return false;
        if (request.Received == 0) {
            const int64_t start = _layout.StartOf(request.Index) + _layout.SizeOf(request.Index) - request.Asked;
            request.Refusal = Mismatch(head, start, request.Asked, _file);
            if (IsOtherVersion(head, _file)) NoteChange(dropped);
            if (request.Refusal) return false;
            if (status == WholeFileStatus) return TakeAsWholeFile(found, piece, dropped);
        }
        const auto at = [&](int64_t offset) { return piece.begin() + std::clamp<int64_t>(offset, 0, piece.size()); };
        request.Data.insert(request.Data.end(), at(0), at(request.Asked - request.Received));
        request.Received += std::ssize(piece);
        return request.Received <= request.Asked;
    }

    /// From now on, nothing is asked for, and every fetch fails.
    void NoteChange(Dropped& dropped) {
        _hasChanged = true;
        _partChunks.clear();
        FailAnswer("The file has changed on the server", dropped);
    }

    /// A request has been answered with the whole file. Unless the answer being read has kept the chunk or brings it,
    /// this one is read from now on, and brings every chunk that is waited for from the start of the file.
    bool TakeAsWholeFile(std::map<int64_t, Request>::iterator found, ByteView piece, Dropped& dropped) {
        Request& request = found->second;
        const bool isKept = !request.EvenIfKept && _keptChunks > request.Index;
        if (isKept) Hand({request.Result}, {});
        const bool isLeftOff = isKept || AwaitFromAnswer(request.Index, request.Result);
        if (!isLeftOff) {
            for (auto& [index, arrival] : _arrivals) {
                arrival.Data.clear();
            }
            _kept.clear();
            _arrivals[request.Index].Waiters.push_back(request.Result);
            dropped.push_back(_answer.Begin(found->first, _layout.TotalSize, std::move(request.Transfer)));
        }
        dropped.push_back(std::move(request.Transfer));
        _requests.erase(found);
        return !isLeftOff && ReceiveWholeFile(piece, dropped);
    }

    bool ReceiveWholeFile(ByteView piece, Dropped& dropped) {
        const auto error = _answer.Receive(piece);
        if (error) FailAnswer(*error, dropped);
        return !error;
    }

    bool IsWantedFrom(int64_t part) const override {
        return _keep || _arrivals.lower_bound(static_cast<int>(part)) != _arrivals.end();
    }

    void Take(int64_t part, int64_t offset, ByteView bytes) override {
        const int index = static_cast<int>(part);
        if (_keep && std::ssize(_kept) == offset) {
            _kept.insert(_kept.end(), bytes.begin(), bytes.end());
            if (std::ssize(_kept) == _layout.SizeOf(index)) {
                _keep(index, _kept);
                _kept.clear();
                _keptChunks = std::max(_keptChunks, index + 1);
            }
        }
        const auto found = _arrivals.find(index);
        if (found == _arrivals.end() || std::ssize(found->second.Data) != offset) return;
        Arrival& arrival = found->second;
        arrival.Data.insert(arrival.Data.end(), bytes.begin(), bytes.end());
        if (std::ssize(arrival.Data) < _layout.SizeOf(index)) return;
        Hand(std::move(arrival.Waiters), std::move(arrival.Data));
        _arrivals.erase(found);
    }

    /// On the network thread.
    void Finish(int64_t id, const HttpResponse& response) {
        Dropped dropped;
        const std::scoped_lock lock(_mutex);
        if (id == _answer.Id() && _answer.IsRunning()) return FinishWholeFile(response, dropped);
        const auto found = _requests.find(id);
        if (found == _requests.end()) return;
        Request request = std::move(found->second);
        _requests.erase(found);
        dropped.push_back(std::move(request.Transfer));
        if (const auto error = Error(request, response)) {
            // The bytes of an answer that was cut, which are those asked for, wait for the next attempt.
            const bool isCut = !request.Refusal && response.Status == PartialContent && request.Received > 0 &&
                               request.Received < request.Asked && !_hasChanged;
            if (isCut) _partChunks[request.Index] = std::move(request.Data);
            return Refuse({request.Result}, *error);
        }
        Hand({request.Result}, std::move(request.Data));
    }

    void FinishWholeFile(const HttpResponse& response, Dropped& dropped) {
        const auto error = _answer.Finish(response);
        FailAnswer(error.value_or("the server sent less than the file's length"), dropped);
    }

    /// Fails those who wait for the answer being read, which ends.
    void FailAnswer(const std::string& error, Dropped& dropped) {
        dropped.push_back(_answer.Stop());
        for (auto& [index, arrival] : _arrivals) {
            Refuse(std::move(arrival.Waiters), error);
        }
        _arrivals.clear();
        _kept.clear();
    }

    /// What is wrong with the answer to a request for a chunk, or nothing.
    std::optional<std::string> Error(const Request& request, const HttpResponse& response) const {
        const int status = response.Status;
        const int64_t size = _layout.SizeOf(request.Index);
        if (request.Refusal) return request.Refusal;
        if (status == PartialContent && response.Succeeded() && std::ssize(request.Data) == size) return std::nullopt;
        if (status != 0 && status != WholeFileStatus && status != PartialContent) return fmt::format("HTTP {}", status);
        const bool isTooLong = status == PartialContent && request.Received > request.Asked;
        if (!response.Succeeded() && !isTooLong) return response.Error;
        return fmt::format("The answer does not hold exactly the {} bytes asked for", size);
    }

    const std::string _url;
    const ChunkLayout _layout;
    RemoteFile _file;  ///< What the probe saw.
    const std::function<void(int, ByteView)> _keep;

    /// Recursive, since a transfer that starts once the app is shutting down ends at once.
    mutable std::recursive_mutex _mutex;
    std::map<int64_t, Request> _requests;
    std::map<int, Bytes> _partChunks;  ///< The start of each chunk that an answer which was cut has brought.
    bool _hasChanged = false;
    std::shared_ptr<HeldAnswer> _held;  ///< The probe's answer, whose callbacks go through it.
    WholeFileAnswer _answer{*this, _layout.ChunkSize};
    std::map<int, Arrival> _arrivals;
    Bytes _kept;          ///< The chunk on its way to `_keep`.
    int _keptChunks = 0;  ///< Those handed to `_keep`, from the first on.
    int64_t _ids = 0;
};

Task<RangeRequests::RemoteFile> RangeRequests::Probe(std::string url) {
    // Its answer may be the whole file, which is then read on as the stream for as long as the video plays.
    HttpRequest request = RequestFor(std::move(url), 0, 1);
    const TaskSource<HttpResponse> head;
    std::shared_ptr<HeldAnswer> answer = HeldAnswer::Start(std::move(request), [head](HttpResponse response) {
        MainThread::Post([head, response = std::move(response)]() mutable { head.SetResult(std::move(response)); });
    });
    const Task<HttpResponse> headTask = head.GetTask();
    const HttpResponse response = co_await headTask;
    if (response.Status / 100 != 2) {
        throw IoError(response.Succeeded() ? fmt::format("HTTP {}", response.Status) : response.Error);
    }

    RemoteFile file{FileSize(response), Header(response, "etag"), response.Status == WholeFileStatus};
    if (file.Validator.empty()) file.Validator = Header(response, "last-modified");
    if (file.IgnoresRanges) file.Answer = std::move(answer);
    co_return file;
}

RangeRequests::ChunkSource::ChunkSource(std::string url, ChunkLayout layout, RemoteFile file,
                                        std::function<void(int, ByteView)> keep) {
    const std::shared_ptr<HeldAnswer> answer = file.Answer;
    _state = std::make_shared<State>(std::move(url), layout, std::move(file), std::move(keep));
    if (answer) _state->Adopt(answer);
}

RangeRequests::ChunkSource::~ChunkSource() {
    _state->Cancel();
}

Task<Bytes> RangeRequests::ChunkSource::Fetch(int index, bool evenIfKept) {
    return _state->Fetch(index, evenIfKept);
}

bool RangeRequests::ChunkSource::HasPassed(int index) const {
    return _state->HasPassed(index);
}

bool RangeRequests::ChunkSource::HasChanged() const {
    return _state->HasChanged();
}
