#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

// Times laps on the Timing clock and logs a summary. Belongs to one thread.
class Stopwatch {
public:
    Stopwatch() = default;
    virtual ~Stopwatch() = default;

    void start();
    // Ends the running lap; returns the total of all laps, or 0 when the
    // stopwatch was not running.
    virtual double stop();
    // Ends the running lap and starts the next one at the same reading.
    virtual double stopContinue();
    // Logs name, average, last, longest and total lap times; nothing when no
    // lap has been timed.
    virtual void print(std::string_view name);

    double startTime = -1.0; // clock reading of the running lap, -1 when stopped
    double total = 0.0;
    double last = 0.0;
    double max = 0.0;
    int32_t count = 0;

protected:
    double _endLap(bool keepRunning);
};

// A stopwatch that also keeps the last n laps and prints their average.
class StopwatchNLast : public Stopwatch {
public:
    explicit StopwatchNLast(int32_t n = 5);

    double stop() override;
    void print(std::string_view name) override;

    int32_t n;
    int32_t ringIndex = 0;
    std::vector<double> laps;
    double ringSum = 0.0;
};
