/*
 * Passes each raised event synchronously to at most four listeners, held in a fixed array whose
 * null slots stay behind the used ones.
 */
#include "play/events.h"

#include <algorithm>
#include <array>

namespace {

std::array<PlayEventListener, 4> listeners = {};

}  // namespace

void listen_to_play(PlayEventListener listener)
{
    if (std::find(listeners.begin(), listeners.end(), listener) != listeners.end()) return;
    const auto free = std::find(listeners.begin(), listeners.end(), nullptr);
    if (free != listeners.end()) *free = listener;
}

void stop_listening_to_play(PlayEventListener listener)
{
    const auto found = std::find(listeners.begin(), listeners.end(), listener);
    if (found == listeners.end()) return;
    // The others keep their order.
    std::copy(found + 1, listeners.end(), found);
    // Removing B from A, B, C, D shifts the slots to A, C, D, D; without this D would be called
    // twice.
    listeners.back() = nullptr;
}

void raise_play_event(PlayEvent event)
{
    for (PlayEventListener listener : listeners)
        if (listener) listener(event);
}
