// Where a benchmark thread spends its CPU time: inside the GL driver or in the engine. Every GL
// entry point the engine's scene, mesh, particle, camera and texture code calls is defined here
// (the executable's definitions take the engine's calls and forward to the driver's, found with
// dlsym), and a per-thread CPU-time timer samples every 100 us (rounded up to the scheduler's
// tick) whether the thread is inside such a call. A GL call not wrapped here counts as engine
// time. The samples inside GL are also counted per entry point. It defines those entry points:
// include it in one source of a program only.
#pragma once

#include "platform/VekGL.h"

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <dlfcn.h>
#include <unistd.h>

namespace {

constexpr int MaxEntryPoints = 64;

volatile sig_atomic_t glDepth = 0;
volatile sig_atomic_t glEntryPoint = 0;
volatile sig_atomic_t samplesInGL = 0;
volatile sig_atomic_t samplesOutside = 0;
volatile sig_atomic_t samplesPerEntryPoint[MaxEntryPoints] = {};
const char* entryPointNames[MaxEntryPoints] = {};
int entryPointCount = 0;

// Numbers an entry point once, at its first call.
int entryPointId(const char* name) {
    if (entryPointCount >= MaxEntryPoints)
        return 0;
    entryPointNames[entryPointCount] = name;
    return entryPointCount++;
}

struct InGL {
    explicit InGL(int id) {
        if (glDepth == 0)
            glEntryPoint = id;
        glDepth = glDepth + 1;
    }
    ~InGL() { glDepth = glDepth - 1; }
};

void onSample(int) {
    if (glDepth > 0) {
        samplesInGL = samplesInGL + 1;
        samplesPerEntryPoint[glEntryPoint] = samplesPerEntryPoint[glEntryPoint] + 1;
    } else {
        samplesOutside = samplesOutside + 1;
    }
}

// The driver's own entry point, looked up once.
template <class F> F driver(const char* name) {
    void* symbol = dlsym(RTLD_NEXT, name);
    if (!symbol) {
        std::fprintf(stderr, "no GL entry point %s\n", name);
        std::abort();
    }
    return reinterpret_cast<F>(symbol);
}

// This thread's CPU time in seconds.
double threadSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

// Samples the thread that made it; start() zeroes the counts.
class GLTimeSampler {
public:
    GLTimeSampler() {
        struct sigaction action {};
        action.sa_handler = onSample;
        action.sa_flags = SA_RESTART;
        sigaction(SIGPROF, &action, nullptr);
        sigevent event{};
        event.sigev_notify = SIGEV_THREAD_ID;
        event.sigev_signo = SIGPROF;
        event._sigev_un._tid = gettid();
        ok_ = timer_create(CLOCK_THREAD_CPUTIME_ID, &event, &timer_) == 0;
    }
    ~GLTimeSampler() {
        if (ok_)
            timer_delete(timer_);
    }
    GLTimeSampler(const GLTimeSampler&) = delete;
    GLTimeSampler& operator=(const GLTimeSampler&) = delete;

    void start() {
        samplesInGL = 0;
        samplesOutside = 0;
        for (auto& n : samplesPerEntryPoint)
            n = 0;
        arm(100000);
    }
    void stop() { arm(0); }
    bool ok() const { return ok_; }
    double samples() const { return double(samplesInGL) + double(samplesOutside); }
    // The share of the samples inside that entry point (entryPointNames); 0 without samples.
    double entryPointShare(int id) const {
        const double all = samples();
        return all > 0 && id >= 0 && id < MaxEntryPoints ? double(samplesPerEntryPoint[id]) / all
                                                         : 0.0;
    }
    // The share of the samples outside GL; 0 without samples.
    double outsideShare() const {
        const double all = samples();
        return all > 0 ? double(samplesOutside) / all : 0.0;
    }

private:
    void arm(long nanoseconds) {
        if (!ok_)
            return;
        itimerspec spec{};
        spec.it_value.tv_nsec = nanoseconds;
        spec.it_interval.tv_nsec = nanoseconds;
        timer_settime(timer_, 0, &spec, nullptr);
    }

    timer_t timer_{};
    bool ok_ = false;
};

} // namespace

#define VEK_WRAP(name, params, args)                                                               \
    extern "C" void name params {                                                                  \
        static const auto real = driver<void(*) params>(#name);                                    \
        static const int id = entryPointId(#name);                                                 \
        InGL in(id);                                                                               \
        real args;                                                                                 \
    }

VEK_WRAP(glActiveTexture, (GLenum t), (t))
VEK_WRAP(glClientActiveTexture, (GLenum t), (t))
VEK_WRAP(glBindTexture, (GLenum t, GLuint n), (t, n))
VEK_WRAP(glBlendFunc, (GLenum s, GLenum d), (s, d))
VEK_WRAP(glClear, (GLbitfield m), (m))
VEK_WRAP(glColor3f, (GLfloat r, GLfloat g, GLfloat b), (r, g, b))
VEK_WRAP(glColor3fv, (const GLfloat* v), (v))
VEK_WRAP(glColor4f, (GLfloat r, GLfloat g, GLfloat b, GLfloat a), (r, g, b, a))
VEK_WRAP(glColor4fv, (const GLfloat* v), (v))
VEK_WRAP(glColorPointer, (GLint n, GLenum t, GLsizei s, const GLvoid* p), (n, t, s, p))
VEK_WRAP(glCullFace, (GLenum m), (m))
VEK_WRAP(glDepthFunc, (GLenum f), (f))
VEK_WRAP(glDepthMask, (GLboolean f), (f))
VEK_WRAP(glDisable, (GLenum c), (c))
VEK_WRAP(glEnable, (GLenum c), (c))
VEK_WRAP(glDisableClientState, (GLenum c), (c))
VEK_WRAP(glEnableClientState, (GLenum c), (c))
VEK_WRAP(glDrawElements, (GLenum m, GLsizei n, GLenum t, const GLvoid* i), (m, n, t, i))
VEK_WRAP(glFinish, (void), ())
VEK_WRAP(glGetDoublev, (GLenum p, GLdouble* v), (p, v))
VEK_WRAP(glGetFloatv, (GLenum p, GLfloat* v), (p, v))
VEK_WRAP(glGetIntegerv, (GLenum p, GLint* v), (p, v))
VEK_WRAP(glLoadIdentity, (void), ())
VEK_WRAP(glLoadMatrixd, (const GLdouble* m), (m))
VEK_WRAP(glLoadMatrixf, (const GLfloat* m), (m))
VEK_WRAP(glMatrixMode, (GLenum m), (m))
VEK_WRAP(glMultMatrixd, (const GLdouble* m), (m))
VEK_WRAP(glMultMatrixf, (const GLfloat* m), (m))
VEK_WRAP(glNormalPointer, (GLenum t, GLsizei s, const GLvoid* p), (t, s, p))
VEK_WRAP(glRotatef, (GLfloat a, GLfloat x, GLfloat y, GLfloat z), (a, x, y, z))
VEK_WRAP(glScalef, (GLfloat x, GLfloat y, GLfloat z), (x, y, z))
VEK_WRAP(glTexCoordPointer, (GLint n, GLenum t, GLsizei s, const GLvoid* p), (n, t, s, p))
VEK_WRAP(glTexEnvi, (GLenum t, GLenum p, GLint v), (t, p, v))
VEK_WRAP(glTexGeni, (GLenum c, GLenum p, GLint v), (c, p, v))
VEK_WRAP(glTexParameteri, (GLenum t, GLenum p, GLint v), (t, p, v))
VEK_WRAP(glTranslatef, (GLfloat x, GLfloat y, GLfloat z), (x, y, z))
VEK_WRAP(glVertexPointer, (GLint n, GLenum t, GLsizei s, const GLvoid* p), (n, t, s, p))
VEK_WRAP(glViewport, (GLint x, GLint y, GLsizei w, GLsizei h), (x, y, w, h))
VEK_WRAP(gluPerspective, (GLdouble f, GLdouble a, GLdouble n, GLdouble z), (f, a, n, z))

#undef VEK_WRAP
