/*
 * Looks up two stream comments by name, parses each as a plain decimal count, checks the pair
 * against the sound's length and turns it into a frame range.
 */
#include "playback/loop_comments.h"

#include <charconv>
#include <string_view>

#include <strings.h>

namespace tarnwick {

namespace {

// The value of the first comment of that name, ignoring case.
std::optional<std::string_view> CommentValue(const vorbis_comment& comments, std::string_view name)
{
    for (int i = 0; i < comments.comments; ++i) {
        const std::string_view comment(comments.user_comments[i],
                                       static_cast<std::size_t>(comments.comment_lengths[i]));
        // Asking for '=' right after the name makes the match exact: "LOOPSTARTX=5" does not count
        // as LOOPSTART.
        if (comment.size() > name.size() && comment[name.size()] == '='
            && strncasecmp(comment.data(), name.data(), name.size()) == 0)
            return comment.substr(name.size() + 1);
    }
    return std::nullopt;
}

std::optional<int64_t> Count(std::optional<std::string_view> text)
{
    int64_t value = 0;
    // from_chars would accept a leading minus, so the first character has to be a digit; "-5" is
    // refused here, "5s" by the end check below.
    if (!text || text->empty() || (*text)[0] < '0' || (*text)[0] > '9')
        return std::nullopt;
    const auto [end, error] = std::from_chars(text->data(), text->data() + text->size(), value);
    if (error != std::errc() || end != text->data() + text->size())
        return std::nullopt;
    return value;
}

} // namespace

std::optional<std::pair<int64_t, int64_t>> LoopOfComments(const vorbis_comment* comments, int64_t frames)
{
    if (comments == nullptr)
        return std::nullopt;
    const std::optional<int64_t> start = Count(CommentValue(*comments, "LOOPSTART"));
    const std::optional<int64_t> length = Count(CommentValue(*comments, "LOOPLENGTH"));
    // Subtracting instead of adding start and length avoids overflow, and the test of start before
    // it keeps the difference from going negative. Of 1000 frames, 200 and 800 give {200, 1000};
    // 200 and 801 give nothing.
    if (!start || !length || *length == 0 || *start > frames || *length > frames - *start)
        return std::nullopt;
    return std::pair {*start, *start + *length};
}

} // namespace tarnwick
