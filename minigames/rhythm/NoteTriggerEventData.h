#pragma once

class Note;
struct InputEventData;

// A note's judgement, one record per note reused for every report. Seconds; percentage 0 is perfect
// and 100 the worst.
struct NoteTriggerEventData {
    Note* note = nullptr;
    const InputEventData* inputEventData = nullptr;  // none for a miss
    bool miss = false;
    double triggerDspTime = 0.0;     // the adaptive audio time of the report
    double dspTimeDifference = 0.0;  // signed: positive is late
    float dspTimeDifferencePercentage = 0.0f;

    void SetMiss(double now) {
        inputEventData = nullptr;
        triggerDspTime = now;
        dspTimeDifference = 0.0;
        dspTimeDifferencePercentage = 100.0f;
        miss = true;
    }
    void SetTriggerData(const InputEventData* input, double now, double difference, float percentage) {
        inputEventData = input;
        triggerDspTime = now;
        dspTimeDifference = difference;
        dspTimeDifferencePercentage = percentage;
        miss = false;
    }
};
