// placeholder until the settings helpers land
