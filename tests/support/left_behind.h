#pragma once
// What a test leaves behind when it ends, failed or passed, is dropped before
// the next test of the same program starts: a call it posted to the event
// loop with no object of its own to die with it (QTimer::singleShot(0, f),
// QMetaObject::invokeMethod without a context) that the loop had not run
// yet. Such a call captures the test's locals; run by the next test's event
// loop, it would read them after their end and take that test down with it.
namespace testsupport {

// Installs the listener that drops them at the end of every test.
void dropWhatEachTestLeavesBehind();

}  // namespace testsupport
