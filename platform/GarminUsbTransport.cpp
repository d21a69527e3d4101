/*
 * Talks to a GPS device over USB through a table of libusb functions, which comes from a library
 * loaded at run time or from a test. Open creates a libusb context, finds the device by its ids,
 * claims its interface and records the endpoint addresses; Write and Read then use these and fail
 * while no handle is held. Close undoes the steps in reverse and also serves as the cleanup of a
 * failed open. Built without libusb, a small class with the same interface reports that there is
 * no device.
 */
#include "platform/GarminTransport.h"

// One shared object for the process, handed out by reference, so a changed value applies from the
// next transfer that reads it.
SGarminTimeouts& GarminTimeouts() {
  static SGarminTimeouts timeouts;
  return timeouts;
}

#ifdef ZOLM_HAVE_LIBUSB

#include <libusb.h>

#include "platform/GarminUsbCalls.h"
#include "platform/LateLibrary.h"

namespace {

// libusb, loaded when a link to the device is first opened: the programs
// start without it (and the udev library it brings).
CLateLibrary& Libusb() {
  static CLateLibrary library(
      ZOLM_LIBUSB_SONAME,
      {"libusb_init", "libusb_exit", "libusb_get_device_list", "libusb_free_device_list",
       "libusb_get_device_descriptor", "libusb_open", "libusb_close",
       "libusb_set_auto_detach_kernel_driver", "libusb_claim_interface",
       "libusb_release_interface", "libusb_get_active_config_descriptor",
       "libusb_free_config_descriptor", "libusb_bulk_transfer", "libusb_interrupt_transfer",
       "libusb_error_name"});
  return library;
}

// libusb's own calls; null when libusb could not be loaded.
const SGarminUsbCalls* LibusbCalls() {
  // The initialiser runs once and its result is kept, null included: after a failed load, later
  // opens do not try again.
  static const SGarminUsbCalls* const calls = []() -> const SGarminUsbCalls* {
    CLateLibrary& library = Libusb();
    if (!library.Load()) return nullptr;
    // Static, because the pointer to it outlives this lambda.
    static const SGarminUsbCalls loaded = {
        .init = ZOLM_LATE_CALL(library, libusb_init),
        .exit = ZOLM_LATE_CALL(library, libusb_exit),
        .get_device_list = ZOLM_LATE_CALL(library, libusb_get_device_list),
        .free_device_list = ZOLM_LATE_CALL(library, libusb_free_device_list),
        .get_device_descriptor = ZOLM_LATE_CALL(library, libusb_get_device_descriptor),
        .open = ZOLM_LATE_CALL(library, libusb_open),
        .close = ZOLM_LATE_CALL(library, libusb_close),
        .set_auto_detach_kernel_driver =
            ZOLM_LATE_CALL(library, libusb_set_auto_detach_kernel_driver),
        .claim_interface = ZOLM_LATE_CALL(library, libusb_claim_interface),
        .release_interface = ZOLM_LATE_CALL(library, libusb_release_interface),
        .get_active_config_descriptor =
            ZOLM_LATE_CALL(library, libusb_get_active_config_descriptor),
        .free_config_descriptor = ZOLM_LATE_CALL(library, libusb_free_config_descriptor),
        .bulk_transfer = ZOLM_LATE_CALL(library, libusb_bulk_transfer),
        .interrupt_transfer = ZOLM_LATE_CALL(library, libusb_interrupt_transfer),
    };
    return &loaded;
  }();
  return calls;
}

// libusb's name of an error code ("LIBUSB_ERROR_ACCESS"); its number when
// libusb could not be loaded.
std::string ErrorName(int code) {
  // The name function has no slot in the call table, so it is fetched from the library itself,
  // even while a test's calls are in use.
  const auto name = LibusbCalls() ? ZOLM_LATE_CALL(Libusb(), libusb_error_name) : nullptr;
  return name ? name(code) : "libusb error " + std::to_string(code);
}

// A test's scripted calls; null: libusb's own.
const SGarminUsbCalls*& TestCalls() {
  // Returned by reference so that the setter below can replace the pointer.
  static const SGarminUsbCalls* calls = nullptr;
  return calls;
}

constexpr std::uint16_t kVendorId = 0x091E;
constexpr std::uint16_t kProductId = 0x0003;
constexpr int kInterface = 0;

// One link to one device. A null m_handle means not open; m_context and m_claimed record how far
// an open got, so that Close gives back just what was taken.
class CUsbGarminTransport : public IGarminTransport {
 public:
  ~CUsbGarminTransport() override { Close(); }

  GarminOpenResult Open() override {
    // Opening again on the same object first gives back the old handle and context, which would
    // otherwise be overwritten and lost.
    Close();
    // A table, once set, stays for the life of the object, so that a handle is closed through the
    // same calls that opened it.
    if (!m_usb) m_usb = LibusbCalls();
    if (!m_usb) {
      // Traced by the load; to the user, no device is plugged in.
      m_lastError = Libusb().Error();
      return GarminOpenResult::NoDevice;
    }
    if (m_usb->init(&m_context) != 0) {
      // Keeps Close from calling exit on a context that was never set up.
      m_context = nullptr;
      m_lastError = "libusb_init failed";
      return GarminOpenResult::Failed;
    }
    libusb_device** list = nullptr;
    // A negative count is an error; the loop is then skipped and the result stays NoDevice.
    const ssize_t count = m_usb->get_device_list(m_context, &list);
    GarminOpenResult result = GarminOpenResult::NoDevice;
    for (ssize_t i = 0; i < count; ++i) {
      libusb_device_descriptor descriptor{};
      if (m_usb->get_device_descriptor(list[i], &descriptor) != 0) continue;
      if (descriptor.idVendor != kVendorId || descriptor.idProduct != kProductId) continue;
      // The first device with both ids decides the result; when it fails to open, no further one
      // is tried.
      result = OpenDevice(list[i]);
      break;
    }
    // The list is freed whether the open succeeded or not.
    if (list) m_usb->free_device_list(list, 1);
    // Comes after the list is freed, since Close ends the context the list belongs to. It leaves
    // m_lastError alone, so the reason can still be read.
    if (result != GarminOpenResult::Ok) Close();
    return result;
  }

  std::uint32_t GetPacketSize() const override { return m_packetSize; }

  bool Write(const std::uint8_t* data, std::size_t size) override {
    if (!m_handle) return false;
    int transferred = 0;
    // libusb takes one non-const buffer type for both directions; an OUT transfer only reads from
    // it, hence the cast. A size of 0 succeeds with 0 bytes transferred.
    const int rc = m_usb->bulk_transfer(m_handle, m_bulkOut, const_cast<std::uint8_t*>(data),
                                         static_cast<int>(size), &transferred,
                                         static_cast<unsigned>(GarminTimeouts().readMs));
    if (rc != 0) {
      m_lastError = std::string("bulk OUT: ") + ErrorName(rc);
      return false;
    }
    return transferred == static_cast<int>(size);
  }

  int Read(GarminPipe pipe, std::uint8_t* buffer, std::size_t capacity, int timeoutMs) override {
    if (!m_handle) return kGarminReadFailed;
    int transferred = 0;
    // libusb takes a timeout of 0 as waiting without limit, so zero and negative values become 1
    // ms.
    const unsigned timeout = static_cast<unsigned>(timeoutMs > 0 ? timeoutMs : 1);
    const int rc = pipe == GarminPipe::Interrupt
                       ? m_usb->interrupt_transfer(m_handle, m_interruptIn, buffer,
                                                    static_cast<int>(capacity), &transferred,
                                                    timeout)
                       : m_usb->bulk_transfer(m_handle, m_bulkIn, buffer,
                                               static_cast<int>(capacity), &transferred, timeout);
    // A timeout can come after part of the data. If 12 bytes arrived, 12 is returned so they are
    // not lost; only a timeout with nothing received is reported as one. A plain 0 is a
    // zero-length chunk.
    if (rc == LIBUSB_ERROR_TIMEOUT && transferred == 0) return kGarminReadTimedOut;
    if (rc != 0 && rc != LIBUSB_ERROR_TIMEOUT) {
      m_lastError = std::string("read: ") + ErrorName(rc);
      return kGarminReadFailed;
    }
    return transferred;
  }

  // The order matters: the interface is released through the open handle, and the handle is closed
  // before its context ends. The fields are reset, so a second call does nothing; the destructor
  // relies on that.
  void Close() override {
    if (m_handle) {
      if (m_claimed) m_usb->release_interface(m_handle, kInterface);
      m_usb->close(m_handle);
    }
    m_handle = nullptr;
    m_claimed = false;
    if (m_context) m_usb->exit(m_context);
    m_context = nullptr;
  }

  std::string LastError() const override { return m_lastError; }

 private:
  // Takes the device from open to known endpoints. Its early returns leave the handle and claim as
  // they are, because Open calls Close on a result other than Ok.
  GarminOpenResult OpenDevice(libusb_device* device) {
    int rc = m_usb->open(device, &m_handle);
    if (rc != 0) {
      m_handle = nullptr;
      m_lastError = std::string("libusb_open: ") + ErrorName(rc);
      return rc == LIBUSB_ERROR_ACCESS ? GarminOpenResult::AccessDenied : GarminOpenResult::Failed;
    }
    // The kernel's own driver binds the same device.
    m_usb->set_auto_detach_kernel_driver(m_handle, 1);
    rc = m_usb->claim_interface(m_handle, kInterface);
    if (rc != 0) {
      m_lastError = std::string("libusb_claim_interface: ") + ErrorName(rc);
      return rc == LIBUSB_ERROR_ACCESS ? GarminOpenResult::AccessDenied : GarminOpenResult::Failed;
    }
    m_claimed = true;
    libusb_config_descriptor* config = nullptr;
    if (m_usb->get_active_config_descriptor(device, &config) != 0 || !config) {
      m_lastError = "no configuration descriptor";
      return GarminOpenResult::Failed;
    }
    // In order: interrupt IN, bulk IN, bulk OUT. The link needs all three.
    bool found[3] = {false, false, false};
    // The counts are checked before the arrays are indexed; only the first alternate setting is
    // searched.
    if (config->bNumInterfaces > kInterface && config->interface[kInterface].num_altsetting > 0) {
      const libusb_interface_descriptor& alt = config->interface[kInterface].altsetting[0];
      for (int e = 0; e < alt.bNumEndpoints; ++e) {
        const libusb_endpoint_descriptor& ep = alt.endpoint[e];
        const int kind = ep.bmAttributes & LIBUSB_TRANSFER_TYPE_MASK;
        // The top bit of the address gives the direction: 0x82 is IN, 0x02 is OUT. The whole
        // address is stored, since the transfer calls expect that bit. Of two endpoints of one
        // kind, the later one wins.
        const bool in = (ep.bEndpointAddress & LIBUSB_ENDPOINT_DIR_MASK) == LIBUSB_ENDPOINT_IN;
        if (kind == LIBUSB_TRANSFER_TYPE_INTERRUPT && in) {
          m_interruptIn = ep.bEndpointAddress;
          found[0] = true;
        } else if (kind == LIBUSB_TRANSFER_TYPE_BULK && in) {
          m_bulkIn = ep.bEndpointAddress;
          found[1] = true;
        } else if (kind == LIBUSB_TRANSFER_TYPE_BULK && !in) {
          m_bulkOut = ep.bEndpointAddress;
          // A descriptor that states 0 falls back to 64, so the packet size is never 0.
          m_packetSize = ep.wMaxPacketSize ? ep.wMaxPacketSize : 64;
          found[2] = true;
        }
      }
    }
    // Freed before the endpoint check so that both outcomes release it; the numbers needed are
    // already copied.
    m_usb->free_config_descriptor(config);
    if (!found[0] || !found[1] || !found[2]) {
      m_lastError = "the device lacks an expected endpoint";
      return GarminOpenResult::Failed;
    }
    return GarminOpenResult::Ok;
  }

  // The test's calls, else libusb's once the first open has loaded it.
  const SGarminUsbCalls* m_usb = TestCalls();
  libusb_context* m_context = nullptr;
  libusb_device_handle* m_handle = nullptr;
  bool m_claimed = false;
  unsigned char m_interruptIn = 0;
  unsigned char m_bulkIn = 0;
  unsigned char m_bulkOut = 0;
  std::uint32_t m_packetSize = 64;
  std::string m_lastError;
};

}  // namespace

std::unique_ptr<IGarminTransport> CreateUsbGarminTransport() {
  return std::make_unique<CUsbGarminTransport>();
}

// Stores the pointer, not a copy, so the table must outlive the links that use it. A link picks it
// up when it is created; existing links keep theirs.
void SetGarminUsbCallsForTest(const SGarminUsbCalls* calls) { TestCalls() = calls; }

#else  // built without libusb: no device is ever found

namespace {
// Keeps callers free of build conditions: they get a link whose Open finds nothing and whose
// transfers fail.
class CNoUsbTransport : public IGarminTransport {
 public:
  GarminOpenResult Open() override { return GarminOpenResult::NoDevice; }
  std::uint32_t GetPacketSize() const override { return 64; }
  bool Write(const std::uint8_t*, std::size_t) override { return false; }
  int Read(GarminPipe, std::uint8_t*, std::size_t, int) override { return kGarminReadFailed; }
  void Close() override {}
  std::string LastError() const override { return "built without libusb"; }
};
}  // namespace

std::unique_ptr<IGarminTransport> CreateUsbGarminTransport() {
  return std::make_unique<CNoUsbTransport>();
}

#endif
