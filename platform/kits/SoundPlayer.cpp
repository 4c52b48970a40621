#include "platform/kits/SoundPlayer.h"

namespace kits {

std::vector<std::string>& SoundPlayer::played() {
    static std::vector<std::string> files;
    return files;
}

void SoundPlayer::play() {
    if (!m_path.empty()) played().push_back(m_path);
}

} // namespace kits
