/*
 * Appends each played path to one process-wide list, then passes it to the process-wide output if
 * one is set; an empty path does neither.
 */
#include "platform/kits/SoundPlayer.h"

namespace kits {

namespace {
SoundPlayer::Output& output() {
    static SoundPlayer::Output speaker;
    return speaker;
}
} // namespace

std::vector<std::string>& SoundPlayer::played() {
    static std::vector<std::string> files;
    return files;
}

void SoundPlayer::setOutput(Output speaker) {
    output() = std::move(speaker);
}

void SoundPlayer::play() {
    if (m_path.empty()) return;
    played().push_back(m_path);
    if (output()) output()(m_path);
}

} // namespace kits
