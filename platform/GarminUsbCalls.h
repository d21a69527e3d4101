// The libusb calls the GPS device's USB link makes, as one table. The
// program uses libusb's own functions, loaded when the first link opens (a
// libusb that cannot be loaded finds no device); a test puts a scripted
// device behind the same calls, so that the link's whole code (finding the
// device, its endpoints, the open's errors, the transfers and their errors)
// runs as it does with a device plugged in.
#pragma once

#if defined(ZOLM_HAVE_LIBUSB)

#include <libusb.h>

struct SGarminUsbCalls {
  int (*init)(libusb_context** context);
  void (*exit)(libusb_context* context);
  ssize_t (*get_device_list)(libusb_context* context, libusb_device*** list);
  void (*free_device_list)(libusb_device** list, int unref);
  int (*get_device_descriptor)(libusb_device* device, libusb_device_descriptor* descriptor);
  int (*open)(libusb_device* device, libusb_device_handle** handle);
  void (*close)(libusb_device_handle* handle);
  int (*set_auto_detach_kernel_driver)(libusb_device_handle* handle, int enable);
  int (*claim_interface)(libusb_device_handle* handle, int interface);
  int (*release_interface)(libusb_device_handle* handle, int interface);
  int (*get_active_config_descriptor)(libusb_device* device, libusb_config_descriptor** config);
  void (*free_config_descriptor)(libusb_config_descriptor* config);
  int (*bulk_transfer)(libusb_device_handle* handle, unsigned char endpoint, unsigned char* data, int length,
                       int* transferred, unsigned int timeout);
  int (*interrupt_transfer)(libusb_device_handle* handle, unsigned char endpoint, unsigned char* data,
                            int length, int* transferred, unsigned int timeout);
};

// The calls the next link opened uses; null puts libusb's own back.
void SetGarminUsbCallsForTest(const SGarminUsbCalls* calls);

#endif
