/*
 * Builds the list in output order; without a description it holds ENCODER alone.
 */
#include "engine/tags/comment_header.h"

namespace tarnwick {

std::vector<Comment> OutputComments(const WaveDescription* description)
{
    std::vector<Comment> comments;
    if (description != nullptr && description->loop) {
        comments.push_back({"LOOPSTART", std::to_string(description->loop->start)});
        comments.push_back({"LOOPLENGTH", std::to_string(description->loop->length)});
    }
    // Its length byte, 11, ends the digits of LOOPLENGTH, as the 16 of LOOPLENGTH=44100 ends those
    // of LOOPSTART.
    comments.push_back({"ENCODER", "enc"});
    if (description != nullptr)
        comments.insert(comments.end(), description->tags.begin(), description->tags.end());
    return comments;
}

} // namespace tarnwick
