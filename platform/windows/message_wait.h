#pragma once
// An outside source of events that a thread's message waits watch together with its queue: for example
// the connection to a display server whose events become input. While the thread has a source, every wait
// of its queue (GetMessage, WaitMessage, MsgWaitForMultipleObjects, the modal loops) blocks in poll() on
// the source's descriptor and on the queue's own wake-up descriptor, so the thread sleeps until either has
// something; nothing polls in a loop.

// C++ only: the platform's services for the framework and tests.
#ifdef __cplusplus

namespace kxp {

class MessageWaitSource {
public:
    virtual ~MessageWaitSource() = default;
    // The descriptor watched for reading.
    virtual int Descriptor() const = 0;
    // Takes what the source has ready, without blocking, and turns it into input or messages. Called on the
    // waiting thread each time before it blocks (events the source already buffered, work to finish while
    // the thread is idle), when the descriptor becomes readable, and when PeekMessage finds nothing.
    virtual void Dispatch() = 0;
};

// Sets the calling thread's source (null removes it; not owned). A source may remove itself from Dispatch.
void SetMessageWaitSource(MessageWaitSource* source);

}  // namespace kxp

#endif  // __cplusplus
