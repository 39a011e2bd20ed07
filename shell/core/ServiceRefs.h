#pragma once
// The four services a system, window or item works with, as references its
// code reads by name. Systems take them once at start, windows on every
// open, items on every Init; windows and items drop them again on close.
class ResSvc;
class AudioSvc;
class TimerSvc;
class DataSvc;

class ServiceRefs {
public:
    ResSvc* resSvc = nullptr;
    AudioSvc* audioSvc = nullptr;
    TimerSvc* timerSvc = nullptr;
    DataSvc* dataSvc = nullptr;

protected:
    /// Copies the services' running instances.
    void TakeServices();
    void DropServices();
};
