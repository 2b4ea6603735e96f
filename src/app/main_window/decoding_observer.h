#pragma once

namespace brisowell::app {

// Watches the main window's decoding runs, handed in as UserMessages is: the window says
// when a run starts and, between two reports, which one it has decoded, so a watcher can
// act while a run is under way.
class DecodingObserver {
public:
    virtual ~DecodingObserver() = default;
    virtual void runStarted() = 0;
    virtual void reportDecoded(int index, int count) = 0;
};

} // namespace brisowell::app
