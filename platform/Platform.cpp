// placeholder, replaced as the code arrives
